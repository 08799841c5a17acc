// One order for drawing and for the pointer: world layers under screen
// layers, higher sort orders above lower ones, later objects above earlier
// ones, and an open modal window taking every press below it.
#include "engine/layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/ui.h"
#include "support/drag_catcher.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using testing::DragCatcher;

class LayersTest : public testing::SceneFixture {
 public:
  LayersTest() { scene->CreateObject("Camera").AddComponent<Camera>(); }

  GameObject& CanvasRoot(const char* name, bool world, int order, GameObject* parent = nullptr) {
    GameObject& o = scene->CreateObject(name, parent);
    o.transform().SetSizeDelta({1125, 2436});
    Canvas& c = o.AddComponent<Canvas>();
    c.worldSpace = world;
    c.sortOrder = order;
    return o;
  }
  // A full-screen button under `parent` that records its clicks.
  Button& ButtonIn(GameObject& parent, const std::string& name, Vec2 size = {1125, 2436}) {
    GameObject& o = scene->CreateObject(name, &parent);
    o.transform().SetSizeDelta(size);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // A window: a shade that is modal, with a button of its own above it.
  GameObject& WindowIn(GameObject& parent, const std::string& name) {
    GameObject& w = scene->CreateObject(name, &parent);
    w.transform().SetSizeDelta({1125, 2436});
    GameObject& shade = scene->CreateObject("Shade", &w);
    shade.transform().SetSizeDelta({1125, 2436});
    shade.AddComponent<Image>();
    shade.AddComponent<Modal>();
    ButtonIn(w, name + "/Ok", {300, 150});
    return w;
  }
  void Tap(Vec2 p = {0, 0}) {
    scene->PointerDown(p);
    scene->PointerUp(p);
    Frame();
  }
  // The names of the drawn objects, bottom to top.
  std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    LayerWalk walk;
    std::vector<std::vector<std::string>> per;
    walk.Run(*scene, [&](const GameObject& o, size_t layer, bool) {
      if (per.size() <= layer) per.resize(layer + 1);
      if (o.GetComponent<Image>()) per[layer].push_back(o.name());
    });
    per.resize(walk.layers().size());
    for (size_t i : walk.BottomToTop()) names.insert(names.end(), per[i].begin(), per[i].end());
    return names;
  }

  std::vector<std::string> clicks;
};

TEST_F(LayersTest, TheTopmostLayerTakesThePressWhateverTheTreeOrder) {
  struct Case {
    const char* what;
    std::function<void(LayersTest&)> build;
    std::vector<std::string> drawn;  // bottom to top
    const char* clicked;
  };
  const Case cases[] = {
      {"a screen layer lies above a world layer of any order, met later in the tree",
       [](LayersTest& t) {
         t.ButtonIn(t.CanvasRoot("UI", false, 0), "hud");
         t.ButtonIn(t.CanvasRoot("World", true, 100), "sea");
       },
       {"sea", "hud"}, "hud"},
      {"a higher sort order lies above, though met first",
       [](LayersTest& t) {
         t.ButtonIn(t.CanvasRoot("Windows", false, 40), "window");
         t.ButtonIn(t.CanvasRoot("HUD", false, 0), "hud");
       },
       {"hud", "window"}, "window"},
      {"one order: the later in the tree lies above",
       [](LayersTest& t) {
         t.ButtonIn(t.CanvasRoot("A", false, 3), "first");
         t.ButtonIn(t.CanvasRoot("B", false, 3), "second");
       },
       {"first", "second"}, "second"},
      {"a nested canvas lifts its subtree above later siblings",
       [](LayersTest& t) {
         GameObject& ui = t.CanvasRoot("UI", false, 0);
         t.ButtonIn(t.CanvasRoot("Popup", false, 5, &ui), "popup");
         t.ButtonIn(ui, "hud");
       },
       {"hud", "popup"}, "popup"},
      {"a canvas under a world canvas stays in the world, below the screen",
       [](LayersTest& t) {
         GameObject& world = t.CanvasRoot("World", true, 0);
         t.ButtonIn(t.CanvasRoot("Panel", false, 99, &world), "panel");
         t.ButtonIn(t.CanvasRoot("UI", false, 0), "hud");
       },
       {"panel", "hud"}, "hud"},
      {"a canvas deep under a taker already hit lifts what is in it, which passes the press up",
       [](LayersTest& t) {
         GameObject& ui = t.CanvasRoot("UI", false, 0);
         Button& sea = t.ButtonIn(ui, "sea");
         GameObject& deck = sea.gameObject().CreateChild("deck");
         GameObject& popup = t.CanvasRoot("Popup", false, 5, &deck);
         GameObject& veil = popup.CreateChild("veil");
         veil.transform().SetSizeDelta({1125, 2436});
         veil.AddComponent<Image>();
         t.ButtonIn(ui, "hud");
       },
       {"sea", "hud", "veil"}, "sea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    scene->CreateObject("Camera").AddComponent<Camera>();
    clicks.clear();
    c.build(*this);
    Frame();
    EXPECT_EQ(Drawn(), c.drawn);
    Tap();
    EXPECT_EQ(clicks, std::vector<std::string>{c.clicked});
  }
}

TEST_F(LayersTest, AnOpenModalTakesEveryPressBelowItAndNoneAboveIt) {
  GameObject& world = CanvasRoot("World", true, 0);
  ButtonIn(world, "sea");
  DragCatcher& drags = world.AddComponent<DragCatcher>();
  GameObject& ui = CanvasRoot("UI", false, 0);
  ButtonIn(ui, "hud", {200, 200}).gameObject().transform().SetAnchoredPosition({400, 1000});
  GameObject& windows = CanvasRoot("Windows", false, 40);
  GameObject& window = WindowIn(windows, "levelUp");
  GameObject& tips = CanvasRoot("Tips", false, 45);
  ButtonIn(tips, "tip", {100, 100}).gameObject().transform().SetAnchoredPosition({-400, -1000});
  Frame();

  struct Press {
    Vec2 at;
    const char* clicked;  // null: nothing reacts
  };
  // Open: the window's own button and what lies above reach the finger;
  // the HUD and the world do not, wherever the press lands.
  for (const Press& p : {Press{{0, 0}, "levelUp/Ok"}, Press{{400, 1000}, nullptr}, Press{{0, 600}, nullptr},
                         Press{{-400, -1000}, "tip"}}) {
    clicks.clear();
    Tap(p.at);
    EXPECT_EQ(clicks, p.clicked ? std::vector<std::string>{p.clicked} : std::vector<std::string>{})
        << p.at.x << ", " << p.at.y;
  }
  // No drag starts on what lies under the shade.
  scene->PointerDown({0, 600});
  scene->PointerMove({0, 100});
  Frame();
  scene->PointerUp({0, 100});
  Frame();
  EXPECT_EQ(drags.begun, 0);

  // Closed: the HUD and the world are back within reach.
  window.SetActive(false);
  Frame();
  clicks.clear();
  Tap({400, 1000});
  Tap({0, 600});
  EXPECT_EQ(clicks, (std::vector<std::string>{"hud", "sea"}));
}

TEST_F(LayersTest, AModalParkedBesideTheScreenBlocksNothing) {
  // A panel slid out of view keeps its shade shown, but off the screen.
  GameObject& ui = CanvasRoot("UI", false, 0);
  ButtonIn(ui, "hud", {200, 200});
  GameObject& panels = CanvasRoot("Panels", false, 10);
  GameObject& panel = WindowIn(panels, "wheel");
  panel.transform().SetAnchoredPosition({1300, 0});
  Frame();
  Tap();
  EXPECT_EQ(clicks, std::vector<std::string>{"hud"});
  panel.transform().SetAnchoredPosition({0, 0});  // slid in: now it covers the HUD
  Frame();
  clicks.clear();
  Tap({0, 150});
  EXPECT_TRUE(clicks.empty());
}

// Shows a cover over its button when pressed, or when released.
class CoverOnPress : public Component {
 public:
  COVE_COMPONENT(CoverOnPress)
  bool onDown = true;
  GameObject* cover = nullptr;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override {
    if (onDown) cover->SetActive(true);
  }
  void OnPointerUp(const PointerEvent&) override {
    if (!onDown) cover->SetActive(true);
  }
};

TEST_F(LayersTest, APressThatCoversItsButtonIsNoClick) {
  // A press and its release in one frame: when a handler of either changed
  // the scene, the release looks again at what lies under the finger.
  for (const bool onDown : {true, false}) {
    SCOPED_TRACE(onDown ? "covered on the press" : "covered on the release");
    NewScene();
    scene->CreateObject("Camera").AddComponent<Camera>();
    clicks.clear();
    GameObject& ui = CanvasRoot("UI", false, 0);
    Button& button = ButtonIn(ui, "button", {300, 150});
    GameObject& cover = ButtonIn(ui, "cover").gameObject();
    cover.SetActive(false);
    CoverOnPress& c = button.gameObject().AddComponent<CoverOnPress>();
    c.onDown = onDown;
    c.cover = &cover;
    Frame();
    Tap();
    EXPECT_TRUE(clicks.empty());
    cover.SetActive(false);
    c.cover = nullptr;
    c.onDown = true;
    c.SetEnabled(false);  // nothing changes now: the tap is a click
    Frame();
    Tap();
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
  }
}

TEST_F(LayersTest, APressGoesToTheTakerOfItsOwnBranchNotOfOneWalkedBefore) {
  // A button with a deep branch under it, then beside it a branch without
  // any taker: what the walk learnt going down the first branch (its taker,
  // its placement) must not carry over into the second.
  GameObject& ui = CanvasRoot("UI", false, 0);
  Button& left = ButtonIn(ui, "left", {400, 400});
  left.transform().SetAnchoredPosition({-300, 0});
  GameObject* deep = &left.gameObject();
  for (int i = 0; i < 4; ++i) {
    deep = &scene->CreateObject("deep", deep);
    deep->transform().SetSizeDelta({400, 400});
    deep->transform().SetAnchoredPosition({-60, 0});
  }
  GameObject& plain = scene->CreateObject("plain", &ui);
  plain.transform().SetAnchoredPosition({300, 0});
  GameObject& leaf = scene->CreateObject("leaf", &plain);
  leaf.transform().SetSizeDelta({400, 400});
  leaf.AddComponent<Image>();
  GameObject& right = ButtonIn(ui, "right", {200, 200}).gameObject();
  right.transform().SetAnchoredPosition({300, 600});
  GameObject& inner = scene->CreateObject("inner", &right);
  inner.transform().SetSizeDelta({200, 200});
  Frame();
  EXPECT_EQ(scene->HitTest({300, 0}), nullptr) << "the plain branch takes no press";
  EXPECT_EQ(scene->HitTest({-560, 0}), &left.gameObject()) << "a deep child's press goes up to its button";
  EXPECT_EQ(scene->HitTest({300, 600}), &right) << "placed within its own parent";
  Tap({300, 0});
  Tap({-300, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

}  // namespace
}  // namespace cove
