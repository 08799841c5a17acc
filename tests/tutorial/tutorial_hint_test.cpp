// A tutorial hand that stands by what it points at: through the camera as the
// view is dragged, on the first of its targets in view (a window's button
// before the control that opens the window), on an object made at run time,
// and hidden while there is nothing in view to point at.
#include "tutorial/tutorial_hint.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class TutorialHintTest : public testing::SceneFixture {
 protected:
  TutorialHintTest() {
    // A world a hundredth of the design canvas seen by the camera, and a
    // screen canvas for the interface, as the game builds them.
    world = &scene->CreateObject("World");
    world->AddComponent<Canvas>().worldSpace = true;
    world->transform().SetSizeDelta({1125, 2436});
    world->transform().SetLocalScale({0.01f, 0.01f, 1});
    GameObject& cam = scene->CreateObject("Camera");
    cam.AddComponent<Camera>().orthographicSize = 12.18f;
    camera = &cam;
    ui = &scene->CreateObject("UI");
    ui->transform().SetSizeDelta({1125, 2436});
  }

  GameObject& Thing(GameObject& parent, const char* name, Vec2 pos) {
    GameObject& o = scene->CreateObject(name, &parent);
    o.transform().SetSizeDelta({200, 200});
    o.transform().SetAnchoredPosition(pos);
    return o;
  }
  TutorialHint& Hand(std::vector<Ref<GameObject>> targets, Vec2 offset = {60, -100}) {
    TutorialHint* made = nullptr;
    scene->Instantiate(
        [&](GameObject& o) {
          o.transform().SetSizeDelta({130, 130});
          hand = &o.AddComponent<Image>();
          made = &o.AddComponent<TutorialHint>();
          made->targets = std::move(targets);
          made->offset = offset;
        },
        "hand", ui);
    Frame();
    return *made;
  }
  Vec2 HandAt() const { return hand->transform().WorldRect().center(); }
  void MoveCamera(float y) { camera->transform().SetPosition({0, y, 0}); }

  GameObject* world = nullptr;
  GameObject* camera = nullptr;
  GameObject* ui = nullptr;
  Image* hand = nullptr;
};

TEST_F(TutorialHintTest, FollowsAWorldTargetThroughTheCamera) {
  GameObject& island = Thing(*world, "island", {0, 250});
  Hand({island});
  EXPECT_TRUE(hand->enabled());
  EXPECT_NEAR(HandAt().x, 60, 1e-3);
  EXPECT_NEAR(HandAt().y, 150, 1e-3);
  // The sea dragged: the view a few units up, the island lower on the screen.
  MoveCamera(5);
  Frame();
  EXPECT_NEAR(HandAt().y, 150 - 500, 1e-2);
  // Dragged so far that the island is off the screen: nothing to point at.
  MoveCamera(30);
  Frame();
  EXPECT_FALSE(hand->enabled());
  MoveCamera(0);
  Frame();
  EXPECT_TRUE(hand->enabled());
}

TEST_F(TutorialHintTest, PointsIntoTheOpenWindowBeforeTheControlThatOpensIt) {
  GameObject& ships = Thing(*world, "ships", {360, -640});
  GameObject& window = Thing(*ui, "window", {0, 0});
  GameObject& unlock = Thing(window, "unlock", {0, -520});
  window.SetActive(false);
  TutorialHint& h = Hand({unlock, ships}, {60, -80});
  EXPECT_EQ(h.Target(), &ships);
  EXPECT_NEAR(HandAt().x, 420, 1e-3);
  EXPECT_NEAR(HandAt().y, -720, 1e-3);
  window.SetActive(true);
  Frame();
  EXPECT_EQ(h.Target(), &unlock);
  EXPECT_NEAR(HandAt().x, 60, 1e-3);
  EXPECT_NEAR(HandAt().y, -600, 1e-3);
  // A page of the window scrolled aside takes its button off the screen.
  unlock.transform().SetAnchoredPosition({1300, -520});
  Frame();
  EXPECT_EQ(h.Target(), &ships);
  window.SetActive(false);
  Frame();
  EXPECT_EQ(h.Target(), &ships);
  ships.SetActive(false);
  Frame();
  EXPECT_EQ(h.Target(), nullptr);
  EXPECT_FALSE(hand->enabled());
}

TEST_F(TutorialHintTest, FindsATargetMadeAtRunTimeByItsName) {
  GameObject& holder = Thing(*world, "ships", {0, 0});
  TutorialHint& h = Hand({});
  h.searchUnder = holder;
  h.searchName = "Coin";
  Frame();
  EXPECT_FALSE(hand->enabled()) << "no ship yet";
  GameObject& ship = Thing(holder, "Sloop", {-300, -100});
  GameObject& coin = Thing(ship, "Coin", {0, 130});
  coin.SetActive(false);
  Frame();
  EXPECT_FALSE(hand->enabled()) << "the coin is not shown";
  coin.SetActive(true);
  Frame();
  EXPECT_EQ(h.Target(), &coin);
  EXPECT_NEAR(HandAt().x, -300 + 60, 1e-3);
  EXPECT_NEAR(HandAt().y, 30 - 100, 1e-3);
  // The ship sails on with its coin.
  ship.transform().SetAnchoredPosition({-200, -300});
  Frame();
  EXPECT_NEAR(HandAt().x, -200 + 60, 1e-3);
  ship.Destroy();
  Frame();
  Frame();
  EXPECT_FALSE(hand->enabled());
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Under an open window a target is out of a finger's reach: the hand and the
// stage's words wait until the window goes.
TEST_F(TutorialHintTest, WaitsWithItsWordsWhileAWindowCoversTheTarget) {
  GameObject& stage = *ui;
  Text& words = scene->CreateObject("words", &stage).AddComponent<Text>();
  GameObject& button = Thing(*ui, "button", {0, -300});
  button.AddComponent<Button>();
  Hand({button});
  ASSERT_TRUE(hand->enabled());
  EXPECT_TRUE(words.enabled());

  GameObject& window = scene->CreateObject("window", ui);
  window.transform().SetSizeDelta({1125, 2436});
  window.AddComponent<Modal>();
  Frame();
  EXPECT_FALSE(hand->enabled());
  EXPECT_FALSE(words.enabled());

  window.SetActive(false);
  Frame();
  EXPECT_TRUE(hand->enabled());
  EXPECT_TRUE(words.enabled());
}

}  // namespace
}  // namespace cove
