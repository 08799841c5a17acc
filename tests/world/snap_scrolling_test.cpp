// The snapping page strip: page positions, the nearest page and its tie rule,
// coasting, pinning with SetPan, and a real drag with the pointer.
#include "world/snap_scrolling.h"

#include "core/event_manager.h"
#include "engine/scroll_view.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<int32_t> pages;
  void OnSnap(const EventArgs& a) {
    if (const auto* id = ArgAt<int32_t>(a, 0)) pages.push_back(*id);
  }
};

class Strip : public testing::SceneFixture {
 protected:
  Strip() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kSnapScrolling, heard, &Heard::OnSnap);
    scene->Instantiate(
        [this](GameObject& view) {
          view.transform().SetSizeDelta({1125, 900});
          scroll = &view.AddComponent<ScrollView>();
          GameObject& content = view.CreateChild("content");
          scroll->content = &content;
          snap = &content.AddComponent<SnapScrolling>();
          snap->snapSpeed = 10;
          snap->scrollRect = scroll;
          for (int i = 0; i < 3; ++i) {
            GameObject& page = content.CreateChild("page" + std::to_string(i));
            page.transform().SetAnchoredPosition({600.0f * static_cast<float>(i), 0});
            snap->pans.emplace_back(&page);
          }
          scroll->AddBeginDragListener([this] { snap->Scrolling(true); });
          scroll->AddEndDragListener([this] { snap->Scrolling(false); });
        },
        "view");
    Frame();  // the first frame takes the page positions
    heard->pages.clear();
  }

  float X() const { return snap->transform().anchoredPosition().x; }
  void Place(float x, float vx = 0) {
    snap->transform().SetAnchoredPosition({x, 0});
    scroll->SetVelocity({vx, 0});
  }
  // Exactly one physics step, with no other frame work between steps that matters.
  void Step() { Frame(Scene::kFixedDelta); }

  Heard* heard = nullptr;
  ScrollView* scroll = nullptr;
  SnapScrolling* snap = nullptr;
};

TEST_F(Strip, PagePositionsAreTheNegatedPageOffsets) {
  EXPECT_EQ(snap->pansPos(), (std::vector<float>{0, -600, -1200}));
}

TEST_F(Strip, ReleasedSlowlySettlesOnTheNearestPage) {
  struct Case {
    float x;
    int32_t page;
  };
  // -300 and -900 lie exactly halfway between two pages: the lower index wins.
  const Case cases[] = {{-700, 1}, {-900, 1}, {-901, 2}, {-300, 0},  {-299, 0},
                        {-301, 1}, {-1500, 2}, {250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Place(c.x);
    heard->pages.clear();
    Step();
    EXPECT_EQ(snap->selectedPanID(), c.page);
    ASSERT_FALSE(heard->pages.empty());
    EXPECT_EQ(heard->pages.front(), c.page);
    Run(2.0);
    EXPECT_NEAR(X(), snap->pansPos()[static_cast<size_t>(c.page)], 0.5f);
    // Settling announces its page again at every step.
    EXPECT_GT(heard->pages.size(), 50u);
  }
}

TEST_F(Strip, GlideCoversTheSameSmoothStepShareAtEveryStep) {
  Place(-700);
  // t = 10 x 0.02 = 0.2, s = 3t^2 - 2t^3 = 0.104 of the way left.
  Step();
  EXPECT_FLOAT_EQ(X(), -700 + 100 * 0.104f);
  const float before = X();
  Step();
  EXPECT_FLOAT_EQ(X(), before + (-600 - before) * 0.104f);
}

TEST_F(Strip, FastStripCoastsBetweenPagesAndSettlesOnceSlow) {
  Place(-100, -3000);
  Step();
  EXPECT_TRUE(scroll->inertia);
  EXPECT_TRUE(heard->pages.empty());
  EXPECT_LT(X(), -100.0f);  // the scroll view carries it on
  Run(3.0);
  EXPECT_FALSE(scroll->inertia);
  EXPECT_NEAR(X(), snap->pansPos()[static_cast<size_t>(snap->selectedPanID())], 0.5f);
  EXPECT_NE(snap->selectedPanID(), 0);
}

TEST_F(Strip, FlungPastTheFirstPageStopsAtOnceAndSettlesOnIt) {
  Place(120, 3000);
  Step();
  EXPECT_FALSE(scroll->inertia);
  EXPECT_EQ(snap->selectedPanID(), 0);
  Run(2.0);
  EXPECT_NEAR(X(), 0.0f, 0.5f);
}

TEST_F(Strip, SpeedOfExactlyFourHundredNeitherSettlesNorStopsTheGlide) {
  scroll->SetEnabled(false);  // hold the speed still for the step
  Place(-700, 400);
  Step();
  EXPECT_TRUE(heard->pages.empty());
  EXPECT_TRUE(scroll->inertia);
  EXPECT_NE(X(), -700.0f);  // still glides towards the last target, page 0
  EXPECT_GT(X(), -700.0f);
}

TEST_F(Strip, PinnedPageHoldsWhereverTheStripIsReleasedUntilUnset) {
  snap->SetPan(2);
  for (float x : {-100.0f, 200.0f, -650.0f}) {
    SCOPED_TRACE(x);
    snap->Scrolling(true);
    Place(x);
    Step();
    EXPECT_FLOAT_EQ(X(), x);  // no settling while held
    snap->Scrolling(false);
    Run(2.0);
    EXPECT_NEAR(X(), -1200.0f, 0.5f);
  }
  EXPECT_TRUE(heard->pages.empty());  // a pinned strip announces nothing

  snap->Unset();
  Place(-650);
  Run(2.0);
  EXPECT_EQ(snap->selectedPanID(), 1);
  EXPECT_NEAR(X(), -600.0f, 0.5f);
}

TEST_F(Strip, IndexWithoutAPageIsIgnored) {
  snap->SetPan(3);
  snap->SetPan(-1);
  EXPECT_FALSE(snap->isSet());
  Place(-1000);
  Run(2.0);
  EXPECT_NEAR(X(), -1200.0f, 0.5f);
}

TEST_F(Strip, DraggingWithThePointerHoldsThenSettlesOnTheNearestPage) {
  scene->PointerDown({0, 0});
  float x = 0;
  for (int i = 0; i < 35; ++i) {
    x -= 20;
    scene->PointerMove({x, 0});
    Frame();
  }
  for (int i = 0; i < 10; ++i) {  // the hand comes to rest before letting go
    scene->PointerMove({x, 0});
    Frame();
  }
  EXPECT_TRUE(snap->isScrolling());
  EXPECT_FLOAT_EQ(X(), -700.0f);
  EXPECT_TRUE(heard->pages.empty());

  scene->PointerUp({x, 0});
  Frame();
  EXPECT_FALSE(snap->isScrolling());
  Run(2.0);
  EXPECT_EQ(snap->selectedPanID(), 1);
  EXPECT_NEAR(X(), -600.0f, 0.5f);
}

}  // namespace
}  // namespace cove
