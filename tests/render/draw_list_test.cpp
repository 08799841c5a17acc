// The draw list: world canvases seen through the camera, buttons tinting
// their image by state, a hole covering what lies outside it, and drawing
// that follows the components' properties, never a sprite's name.
#include "render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/effects.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Places canvases, cameras and images in the fixture's scene, runs frames over them, then checks
// the commands that BuildDrawList returns. Positions are compared in canvas units with the origin
// at the middle, 1125 wide and 2436 high. BuildDrawList reads the components as they stand at the
// call, so several tests change a property and build the list again without another frame. The
// helpers return references to objects the scene owns.
class DrawListTest : public testing::SceneFixture {
 protected:
  // A world canvas one page in size: at scale 0.01 its 1125 x 2436 units span 11.25 x 24.36 world
  // units. MakeCamera's view height is matched to this.
  GameObject& WorldRoot() {
    GameObject& world = scene->CreateObject("World");
    world.AddComponent<Canvas>().worldSpace = true;
    world.transform().SetSizeDelta({1125, 2436});
    world.transform().SetLocalScale({0.01f, 0.01f, 1});
    return world;
  }
  Camera& MakeCamera() {
    Camera& c = scene->CreateObject("Camera").AddComponent<Camera>();
    // Half the visible height: 2 x 12.18 = 24.36 world units, one page of WorldRoot, so a canvas
    // unit in the world shows as one canvas unit on screen.
    c.orthographicSize = 12.18f;
    return c;
  }
  Image& ImageAt(GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& o = scene->CreateObject("image", &parent);
    o.transform().SetAnchoredPosition(pos);
    o.transform().SetSizeDelta(size);
    return o.AddComponent<Image>();
  }
  // The middle of a command's rectangle after its transform. The rectangle is local, so its own x
  // and y say nothing about where the quad lands.
  static Vec2 Centre(const DrawCmd& d) { return d.toWorld.Apply({d.rect.x + d.rect.width / 2, d.rect.y + d.rect.height / 2}); }
};

TEST_F(DrawListTest, AWorldObjectIsDrawnWhereTheCameraShowsIt) {
  GameObject& world = WorldRoot();
  Camera& camera = MakeCamera();
  ImageAt(world, {200, 2436 + 300}, {100, 100});  // a page up, 300 above its middle
  // One page up is 2436 x 0.01 = 24.36. The image stands at 27.36, so 3 world units above the
  // camera, which is 300 canvas units above the middle.
  camera.transform().SetLocalPosition({0, 24.36f, 0});
  Frame();
  const DrawList list = BuildDrawList(*scene);
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_NEAR(Centre(list.cmds[0]).x, 200, 0.05f);
  EXPECT_NEAR(Centre(list.cmds[0]).y, 300, 0.05f);
}

TEST_F(DrawListTest, AButtonTintsItsImageByItsState) {
  GameObject& ui = scene->CreateObject("UI");
  Image& image = ImageAt(ui, {0, 0}, {100, 100});
  // White, so the expected colours below are the button's own.
  image.color = {1, 1, 1, 1};
  Button& button = image.gameObject().AddComponent<Button>();
  button.normalColor = {1, 0.5f, 0.5f, 1};
  button.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  Frame();
  EXPECT_EQ(BuildDrawList(*scene).cmds.at(0).color, (Color{1, 0.5f, 0.5f, 1}));
  // No frame runs after this: the tint has to be chosen when the list is built, not cached by an
  // earlier update.
  button.interactable = false;
  EXPECT_EQ(BuildDrawList(*scene).cmds.at(0).color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawListTest, AClosedIrisCoversTheWholeCanvas) {
  GameObject& ui = scene->CreateObject("UI");
  Image& iris = ImageAt(ui, {0, 0}, {200, 200});
  iris.sprite = "iris";
  iris.coversOutside = true;
  iris.color = Color::Black();
  // At scale 0 the hole has no area, so the cover boxes alone must add up to the full canvas.
  iris.gameObject().transform().SetLocalScale({0, 0, 1});
  Frame();
  float covered = 0;
  for (const DrawCmd& d : BuildDrawList(*scene).cmds) {
    // Cover boxes are the commands without a sprite. Their areas are summed from the rectangles
    // alone, without toWorld.
    if (d.sprite.empty()) covered += d.rect.width * d.rect.height;
  }
  EXPECT_NEAR(covered, 1125.0f * 2436.0f, 1.0f);
  // Open, the boxes leave the hole's square to the sprite.
  iris.gameObject().transform().SetLocalScale({2, 2, 1});
  // The 200 x 200 image at scale 2 leaves a 400 x 400 hole: 2,740,500 - 160,000 = 2,580,500 units
  // stay covered.
  covered = 0;
  for (const DrawCmd& d : BuildDrawList(*scene).cmds) {
    if (d.sprite.empty()) covered += d.rect.width * d.rect.height;
  }
  EXPECT_NEAR(covered, 1125.0f * 2436.0f - 400.0f * 400.0f, 1.0f);
}

TEST_F(DrawListTest, WhatIsDrawnFollowsTheComponentsNotTheSpriteNames) {
  struct Case {
    const char* what;
    std::string imageSprite;
    bool coversOutside;
    std::string burstSprite;
    size_t commands;  // the image, the cover boxes, the burst
  } cases[] = {
      {"a plain image named iris covers nothing", "iris", false, "spark", 2},
      {"any image can be a hole", "window", true, "spark", 2 + 4},
      {"a burst is drawn with its own sprite", "window", false, "star", 2},
      {"a burst without one is a plain square", "window", false, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    GameObject& ui = scene->CreateObject("UI");
    Image& image = ImageAt(ui, {0, 0}, {200, 200});
    image.sprite = c.imageSprite;
    image.coversOutside = c.coversOutside;
    auto& burst = scene->CreateObject("burst", &ui).AddComponent<ParticleEffect>();
    burst.sprite = c.burstSprite;
    Frame();
    const DrawList list = BuildDrawList(*scene);
    ASSERT_EQ(list.cmds.size(), c.commands);
    // The burst was created after the image under the same parent, so its command comes last. The
    // size assertion above guarantees that there is a last one.
    EXPECT_EQ(list.cmds.back().sprite, c.burstSprite);
    size_t covers = 0;
    // A burst without a sprite looks just like a cover box, so the last command is left out by its
    // address.
    for (const DrawCmd& d : list.cmds) covers += d.sprite.empty() && &d != &list.cmds.back();
    EXPECT_EQ(covers, c.coversOutside ? 4u : 0u);
  }
}

TEST_F(DrawListTest, LayersDrawBottomToTopWhateverTheTreeOrder) {
  // A window's layer first in the tree, then the HUD, then the world: drawn
  // world, HUD, window.
  GameObject& windows = scene->CreateObject("Windows");
  windows.AddComponent<Canvas>().sortOrder = 40;
  ImageAt(windows, {0, 0}, {10, 10}).sprite = "window";
  GameObject& ui = scene->CreateObject("UI");
  ImageAt(ui, {0, 0}, {10, 10}).sprite = "hud";
  GameObject& world = WorldRoot();
  // Higher than the window's 40, yet the world must still come first: a world space canvas lies
  // below the screen's layers whatever its order.
  world.GetComponent<Canvas>()->sortOrder = 100;
  ImageAt(world, {0, 0}, {10, 10}).sprite = "bonus";
  MakeCamera();
  Frame();
  std::vector<std::string> sprites;
  for (const DrawCmd& d : BuildDrawList(*scene).cmds) sprites.push_back(d.sprite);
  EXPECT_EQ(sprites, (std::vector<std::string>{"bonus", "hud", "window"}));
}

}  // namespace
}  // namespace cove
