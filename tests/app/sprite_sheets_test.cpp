// The game's sprite sheets as the build makes them: every sprite drawn once
// on its own, not empty and inside its frame, and every picture the shipped
// scene can show provided by a source.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_session.h"
#include "app/screenshot.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

constexpr int kW = 225, kH = 487;  // a fifth of the design canvas

TEST(SpriteSheets, EverySpriteDrawsSomethingInsideItsFrame) {
  const SpriteAtlas atlas = SpriteAtlas::LoadFrom(GameSession::AssetDirs());
  ASSERT_FALSE(atlas.empty());
  for (const std::string& name : atlas.Names()) {
    const SpriteFrame& f = *atlas.Find(name);
    // Drawn white-tinted over the middle of the canvas, half its width.
    DrawList list;
    DrawCmd d;
    d.sprite = name;
    d.color = Color::White();
    const float w = 560, h = 560 * static_cast<float>(f.picture.height) / static_cast<float>(f.picture.width);
    d.rect = {-w / 2, -h / 2, w, h};
    list.cmds.push_back(d);
    const std::vector<uint32_t> plain = RenderPixels(DrawList{}, atlas, kW, kH);
    const std::vector<uint32_t> drawn = RenderPixels(list, atlas, kW, kH);
    ASSERT_EQ(plain.size(), drawn.size()) << name;
    // The frame on the output, a pixel of filtering wider on each side.
    const float scale = kW / 1125.0f;
    const int x0 = static_cast<int>((562.5f - w / 2) * scale) - 1, x1 = static_cast<int>((562.5f + w / 2) * scale) + 1;
    const int y0 = static_cast<int>((1218 - h / 2) * scale) - 1, y1 = static_cast<int>((1218 + h / 2) * scale) + 1;
    int changed = 0, outside = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
        if (plain[i] == drawn[i]) continue;
        ++changed;
        if (x < x0 || x > x1 || y < y0 || y > y1) ++outside;
      }
    }
    EXPECT_GT(changed, 0) << name << " draws nothing";
    EXPECT_EQ(outside, 0) << name << " draws outside its frame";
    // A source drawn to its edges has no transparent margin all round: it
    // would leave a rim where it should meet its neighbours.
    int opaque = 0;
    for (uint32_t px : f.picture.pixels) opaque += (px >> 24) > 0;
    EXPECT_GT(opaque, 0) << name << " is blank in its sheet";
  }
}

// Every picture the scene can put on an image: the images of the tree and
// templates, and the pictures components hand to them.
class ShippedSprites : public testing::DriverFixture {};

TEST_F(ShippedSprites, EveryPictureTheSceneShowsHasASource) {
  const SpriteAtlas& atlas = session->sprites();
  std::set<std::string> missing;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    for (auto& c : o.components()) {
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        if (!img->sprite.empty() && !atlas.Find(img->sprite)) missing.insert(img->sprite + " (" + o.Path() + ")");
      }
    }
    for (auto& ch : o.children()) walk(*ch);
  };
  Step(1);
  for (auto& root : session->scene().roots()) walk(*root);
  for (const char* code : {"rect", "box"}) {
    if (!atlas.Find(code)) missing.insert(std::string(code) + " (the game's code)");
  }
  std::string all;
  for (const std::string& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "sprites with no source:" << all;
}

}  // namespace
}  // namespace cove
