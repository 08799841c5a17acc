// Transform geometry, weak references and pointer delivery.
#include <functional>
#include <vector>

#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Compares each component on its own, within 1e-3, so that float rounding in anchor and matrix
// sums doesn't fail a test. A failure is reported at these lines, not at the caller's.
void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

class Transforms : public testing::SceneFixture {
 protected:
  // Initialised after the base fixture's constructor, so that constructor must already have made
  // the scene.
  GameObject& canvas = scene->CreateObject("canvas");
  void SetUp() override { canvas.transform().SetSizeDelta({1000, 2000}); }
};

// Anchors at (0, 1) pick the parent's top left corner, (-500, 1000); adding (10, -20) gives (-490,
// 980). The pivot is the child's own top left corner, so its rect hangs below it from y = -50, and
// the world rect starts at 980 - 50 = 930.
TEST_F(Transforms, AnchorsPlaceAChildInItsParentsRectangle) {
  GameObject& c = canvas.CreateChild("c");
  auto& t = c.transform();
  t.SetAnchorMin({0, 1});
  t.SetAnchorMax({0, 1});
  t.SetPivot({0, 1});
  t.SetSizeDelta({100, 50});
  t.SetAnchoredPosition({10, -20});
  // The parent's rect spans -500..500 x -1000..1000.
  ExpectNear(t.localPosition().xy(), {-490, 980});
  EXPECT_EQ(t.rect(), (Rect{0, -50, 100, 50}));
  ExpectNear({t.WorldRect().x, t.WorldRect().y}, {-490, 930});
}

// The anchors span the full width and the top 0.0875 of the height: 2000 * 0.0875 = 175.
TEST_F(Transforms, StretchedAnchorsFollowTheParentSize) {
  GameObject& c = canvas.CreateChild("top");
  auto& t = c.transform();
  t.SetAnchorMin({0, 0.9125f});
  t.SetAnchorMax({1, 1});
  t.SetOffsetMin({0, 0});
  t.SetOffsetMax({0, 0});
  EXPECT_NEAR(t.rect().width, 1000, 1e-3);
  EXPECT_NEAR(t.rect().height, 175, 1e-2);
  // Axis 0 is the width. The anchors stay stretched over 1000, so the size delta has to make up
  // the difference, -600.
  t.SetSizeWithCurrentAnchors(0, 400);
  EXPECT_NEAR(t.rect().width, 400, 1e-3);
}


// A rect once found is kept: every way it can change must reach the objects
// below, however deep, and a move to another parent too.
TEST_F(Transforms, AKeptRectFollowsEveryChangeAboveIt) {
  GameObject& panel = canvas.CreateChild("panel");
  auto& p = panel.transform();
  p.SetAnchorMin({0, 0});
  p.SetAnchorMax({1, 1});
  GameObject& mid = panel.CreateChild("mid");
  mid.transform().SetAnchorMin({0, 0});
  mid.transform().SetAnchorMax({0.5f, 1});
  GameObject& leaf = mid.CreateChild("leaf");
  auto& l = leaf.transform();
  l.SetAnchorMin({0, 0});
  l.SetAnchorMax({1, 0.5f});
  // Half of the panel's 1000 across, and half of its 2000 up. Reading here also makes the leaf
  // find its rect before anything above it changes.
  EXPECT_EQ(l.rect().width, 500);
  EXPECT_EQ(l.rect().height, 1000);

  struct Case {
    const char* what;
    std::function<void()> change;
    float width, height;
  };
  // The changes add up, so their order matters: each expected size builds on the rows before. The
  // third takes 400 off the panel's height of 800, and the leaf gets half of what is left, 200.
  const std::vector<Case> cases = {
      {"the top's size", [&] { canvas.transform().SetSizeDelta({400, 800}); }, 200, 400},
      {"an anchor between", [&] { mid.transform().SetAnchorMax({0.25f, 1}); }, 100, 400},
      {"offsets between", [&] { p.SetOffsetMin({0, 400}); }, 100, 200},
      {"a size set along an axis", [&] { p.SetSizeWithCurrentAnchors(0, 800); }, 200, 200},
      {"its own pivot and size", [&] { l.SetSizeDelta({10, 0}); }, 210, 200},
  };
  // The leaf is read after every change, so each new change meets a rect that was found just
  // before it and must be dropped.
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(l.rect().width, c.width) << c.what;
    EXPECT_EQ(l.rect().height, c.height) << c.what;
  }

  GameObject& other = canvas.CreateChild("other");
  other.transform().SetSizeDelta({60, 40});
  EXPECT_EQ(other.transform().rect().width, 60);
  // With false the anchors and size deltas are kept as they are, so the sizes now come from the
  // new parent: 60 * 0.25 + 10 across and 40 * 0.5 up.
  mid.SetParent(&other, false);
  EXPECT_EQ(l.rect().width, 25);  // a quarter of 60, plus its own 10
  EXPECT_EQ(l.rect().height, 20);
  // Changes of the new parent must reach the leaf too, not just the move itself: 100 * 0.25 + 10 =
  // 35.
  other.transform().SetSizeDelta({100, 40});
  EXPECT_EQ(l.rect().width, 35);
}
TEST_F(Transforms, AKeptMatrixFollowsTheParentsRectItsOwnTurnAndAMove) {
  GameObject& flag = canvas.CreateChild("flag");
  auto& f = flag.transform();
  f.SetAnchorMin({1, 1});
  f.SetAnchorMax({1, 1});
  f.SetSizeDelta({100, 50});
  // This read comes before the resize on purpose: the position must have been worked out once for
  // the next check to show that it is worked out again.
  ExpectNear(f.position().xy(), {500, 1000});
  canvas.transform().SetSizeDelta({400, 800});
  ExpectNear(f.position().xy(), {200, 400});
  f.SetLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps the sides of the 100 x 50 flag in its world rect.
  EXPECT_NEAR(f.WorldRect().width, 50, 1e-3);
  EXPECT_NEAR(f.WorldRect().height, 100, 1e-3);
  GameObject& mast = canvas.CreateChild("mast");
  mast.transform().SetSizeDelta({20, 60});
  mast.transform().SetAnchoredPosition({-100, 0});
  flag.SetParent(&mast, false);
  // The flag still hangs on its parent's top right corner. The mast is 20 x 60 around (-100, 0),
  // which puts that corner at (-100 + 10, 0 + 30).
  ExpectNear(f.position().xy(), {-90, 30});
}

TEST_F(Transforms, WorldPositionGoesThroughRotationAndScale) {
  GameObject& arm = canvas.CreateChild("arm");
  arm.transform().SetLocalEulerAngles({0, 0, 90});
  arm.transform().SetLocalScale({2, 2, 1});
  GameObject& tip = arm.CreateChild("tip");
  tip.transform().SetLocalPosition({100, 0, 0});
  // Scale comes before rotation: (100, 0) doubles to (200, 0), and the quarter turn takes it to
  // (0, 200).
  ExpectNear(tip.transform().position().xy(), {0, 200});
  tip.transform().SetPosition({50, 0, 0});
  // Setting a world position runs the same steps backwards: (50, 0) turned back is (0, -50), and
  // halved it is (0, -25).
  ExpectNear(tip.transform().localPosition().xy(), {0, -25});
  EXPECT_NEAR(tip.transform().eulerAngles().z, 90, 1e-4);
}

TEST_F(Transforms, DeepChainsComposeEveryLevelInTheirParentsRectangle) {
  // Each level stretched in its parent, turned and raised: the world matrix
  // and position must be the levels' own, multiplied up the whole chain, at
  // every depth (past 64 levels too).
  for (int depth : {1, 6, 70}) {
    SCOPED_TRACE(depth);
    // Every depth starts again from the canvas, so each chain is a new branch and shares no levels
    // with the earlier ones.
    GameObject* o = &canvas;
    for (int i = 0; i < depth; ++i) {
      o = &o->CreateChild("level");
      RectTransform& t = o->transform();
      t.SetAnchorMin({0.1f, 0.2f});
      t.SetAnchorMax({0.9f, 0.7f});
      // Sizes, positions and turns repeat with different periods (3, 5 and 4), so neighbouring
      // levels differ and a skipped or swapped level shows in the product.
      t.SetSizeDelta({4.0f * static_cast<float>(i % 3), -2});
      t.SetAnchoredPosition({3, static_cast<float>(i % 5)});
      t.SetLocalEulerAngles({0, 0, i % 4 == 1 ? 10.0f : 0.0f});
      // Only z changes here; x and y are written back as they were read, which must leave the
      // anchored placement alone.
      t.SetLocalPosition({t.localPosition().x, t.localPosition().y, 0.5f});
    }
    const RectTransform& leaf = o->transform();
    Affine m = leaf.LocalMatrix();
    float z = 0;
    // Walks from the leaf up to the root, putting each parent's matrix on the left, so the leaf's
    // own matrix is applied first. Heights are simply added, as the turns are about z only.
    for (const RectTransform* p = &leaf; p; p = p->parent()) {
      if (p != &leaf) m = p->LocalMatrix() * m;
      z += p->localPosition().z;
    }
    const Affine w = leaf.LocalToWorld();
    // Compared exactly, without a tolerance. Float products depend on how they are grouped, so
    // multiplying the chain in another order can fail here by a last digit.
    EXPECT_EQ(std::vector<float>({w.a, w.b, w.c, w.d, w.tx, w.ty}), std::vector<float>({m.a, m.b, m.c, m.d, m.tx, m.ty}));
    ExpectNear(leaf.position().xy(), w.Apply({0, 0}));
    EXPECT_NEAR(leaf.position().z, z, 1e-3);
  }
}

// Half a turn about y negates x and keeps y, so (30, 5) lands on (-30, 5).
TEST_F(Transforms, HalfTurnAboutYMirrors) {
  GameObject& ship = canvas.CreateChild("ship");
  ship.transform().SetLocalEulerAngles({0, 180, 0});
  GameObject& bow = ship.CreateChild("bow");
  bow.transform().SetLocalPosition({30, 5, 0});
  ExpectNear(bow.transform().position().xy(), {-30, 5});
}

TEST_F(Transforms, PointerClickReachesTheTopmostButton) {
  int lower = 0, upper = 0;
  // Both buttons cover the same area around the canvas centre; the one created later lies on top.
  // The pointer is captured by value because the loop variable changes.
  for (auto* counter : {&lower, &upper}) {
    GameObject& b = canvas.CreateChild("button");
    b.transform().SetSizeDelta({200, 100});
    b.AddComponent<Button>().AddListener([counter] { ++*counter; });
  }
  // Press and release differ by 2 but both fall inside the 200 x 100 button, so this still counts
  // as a click.
  scene->PointerDown({10, 10});
  scene->PointerUp({12, 10});
  Frame();
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);
  // A press that leaves the button is no click.
  scene->PointerDown({10, 10});
  scene->PointerUp({400, 400});
  Frame();
  EXPECT_EQ(upper, 1);
  // Nor on a button that is not interactable.
  canvas.child(1)->GetComponent<Button>()->interactable = false;
  scene->PointerDown({10, 10});
  scene->PointerUp({10, 10});
  Frame();
  EXPECT_EQ(upper, 1);
  // The disabled button still takes the press: it doesn't fall through to the one below.
  EXPECT_EQ(lower, 0);
}

// The hit test leaves out subtrees where nothing ever took a press: a button
// given to a deep object later, or moved in from such a subtree, is reached.
TEST_F(Transforms, AButtonAddedOrMovedDeepInAQuietSubtreeIsReached) {
  GameObject& deck = canvas.CreateChild("deck");
  GameObject& hold = deck.CreateChild("hold");
  GameObject& crate = hold.CreateChild("crate");
  for (GameObject* o : {&deck, &hold, &crate}) o->transform().SetSizeDelta({200, 100});
  auto tap = [&] {
    scene->PointerDown({10, 10});
    scene->PointerUp({10, 10});
    Frame();
  };
  tap();  // the walk has seen the quiet subtree once
  int clicks = 0;
  // The button goes two levels below the deck, so news of it has to travel up past the hold to the
  // subtree's top.
  crate.AddComponent<Button>().AddListener([&] { ++clicks; });
  tap();
  EXPECT_EQ(clicks, 1);

  GameObject& shore = canvas.CreateChild("shore");
  GameObject& barrel = shore.CreateChild("barrel");
  for (GameObject* o : {&shore, &barrel}) o->transform().SetSizeDelta({200, 100});
  int moved = 0;
  barrel.AddComponent<Button>().AddListener([&] { ++moved; });
  // The bay lies over the shore but has nothing to press, so the tap goes through it to the barrel
  // and the walk sees the bay as quiet.
  GameObject& bay = canvas.CreateChild("bay");
  bay.transform().SetSizeDelta({200, 100});
  tap();
  EXPECT_EQ(moved, 1);
  barrel.SetParent(&bay.CreateChild("cove"), false);  // into a subtree that never had a taker
  tap();
  EXPECT_EQ(moved, 2);
  // The barrel covers the crate in both places, so the crate's button hears nothing more.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Transforms, ButtonListenersRunInOrderAndCanBeCleared) {
  std::string seen;
  Button& b = canvas.AddComponent<Button>();
  b.AddListener([&] { seen += "a"; });
  b.AddListener([&] { seen += "b"; });
  // Click() runs the listeners at once, without a pointer or a frame.
  b.Click();
  EXPECT_EQ(seen, "ab");
  b.RemoveAllListeners();
  b.Click();
  EXPECT_EQ(seen, "ab");
}

TEST_F(Transforms, APressOnADisabledButtonReachesOnlyItsRefusedListeners) {
  std::string seen;
  GameObject& o = canvas.CreateChild("button");
  o.transform().SetSizeDelta({200, 100});
  Button& b = o.AddComponent<Button>();
  b.AddListener([&] { seen += "click "; });
  b.AddRefusedListener([&] { seen += "refused "; });
  scene->PointerDown({0, 0});
  scene->PointerUp({0, 0});
  Frame();
  // From here a press goes to the refused listeners instead of the click listeners, never to both:
  // the two presses leave one word each.
  b.interactable = false;
  scene->PointerDown({0, 0});
  scene->PointerUp({0, 0});
  Frame();
  EXPECT_EQ(seen, "click refused ");
  // Hidden, it hears nothing at all; cleared, it has nothing to say.
  o.SetActive(false);
  b.Click();
  o.SetActive(true);
  // The button is still not interactable, so the next Click() would add "refused " if this call
  // cleared the click listeners alone.
  b.RemoveAllListeners();
  b.Click();
  EXPECT_EQ(seen, "click refused ");
}

TEST_F(Transforms, RefsReadNullOnceTheTargetIsGone) {
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  Ref<Button> button;
  {
    GameObject& o = canvas.CreateChild("o");
    button = &o.AddComponent<Button>();
    EXPECT_TRUE(button);
    o.Destroy();
  }
  // The reference is read after a frame, once the destroyed object and its button are gone.
  Frame();
  EXPECT_FALSE(button);
  EXPECT_EQ(button.get(), nullptr);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

class Scrolling : public testing::SceneFixture {};

TEST_F(Scrolling, DragMovesTheContentAndReleaseCoasts) {
  GameObject& view = scene->CreateObject("view");
  view.transform().SetSizeDelta({600, 400});
  GameObject& content = view.CreateChild("content");
  auto& sv = view.AddComponent<ScrollView>();
  sv.content = &content;
  int begins = 0, ends = 0;
  sv.AddBeginDragListener([&] { ++begins; });
  sv.AddEndDragListener([&] { ++ends; });
  // A button inside the view: pressing it and dragging still scrolls, and no click fires.
  GameObject& page = content.CreateChild("page");
  page.transform().SetSizeDelta({200, 200});
  int clicks = 0;
  page.AddComponent<Button>().AddListener([&] { ++clicks; });

  scene->PointerDown({0, 0});
  Frame();
  for (int i = 1; i <= 5; ++i) {
    // The content follows the pointer's whole travel, 5 * -40 = -200, with nothing held back for a
    // drag threshold.
    scene->PointerMove({-40.0f * i, 0});
    Frame();
  }
  EXPECT_TRUE(sv.dragging());
  EXPECT_NEAR(content.transform().anchoredPosition().x, -200, 1e-3);
  EXPECT_EQ(content.transform().anchoredPosition().y, 0);  // not vertical
  scene->PointerUp({-200, 0});
  Frame();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // The page moved along with the pointer, so the release is still over the button; it is the drag
  // that cancels the click.
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(sv.velocity().x, 0);
  Run(0.5);
  float coasted = content.transform().anchoredPosition().x;
  EXPECT_LT(coasted, -200);
  sv.inertia = false;
  Frame();
  Run(0.5);
  // The position was read before inertia was switched off, so equality means that not even the
  // next frame moved the content.
  EXPECT_EQ(content.transform().anchoredPosition().x, coasted + 0.0f);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

class Layout : public testing::SceneFixture {};

TEST_F(Layout, VerticalGroupStacksActiveChildrenFromTheTop) {
  GameObject& list = scene->CreateObject("list");
  list.transform().SetSizeDelta({300, 1000});  // spans y -500..500
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.spacing = 10;
  for (const char* n : {"a", "hidden", "b"}) {
    GameObject& c = list.CreateChild(n);
    c.transform().SetSizeDelta({300, 100});
  }
  list.child(1)->SetActive(false);
  Frame();
  // Children are placed by their centres: 500 - 50 = 450 for the first, then 500 - 100 - 10 - 50 =
  // 340. The inactive child takes neither height nor spacing; otherwise the last would stand at
  // 230.
  EXPECT_NEAR(list.child(0)->transform().localPosition().y, 450, 1e-3);
  EXPECT_NEAR(list.child(2)->transform().localPosition().y, 340, 1e-3);
}

}  // namespace
}  // namespace cove
