// The world panel: shown from its unlock level, opened and closed by the
// world button, kept open by island buttons, closed by a release elsewhere,
// the list spacing animation, the map scroll and the highlight that follows
// the map.
#include "world/world_button.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Highlighted() tells buttons apart by exact colour, so the two colours must differ from each
// other.
constexpr Color kSelected{1, 0.8f, 0, 1};
constexpr Color kUnselected{0.3f, 0.3f, 0.3f, 1};
// With five islands the map has four steps of 250 units, so island i is in view at y = i * 250.
constexpr float kMapHeight = 1000;

// Counts the world-opened events and checks that each arrives without arguments. A test reads the
// count to tell an opening from a closing, which sends nothing.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  int opened = 0;
  void OnOpened(const EventArgs& a) {
    EXPECT_TRUE(a.empty());
    ++opened;
  }
};

class WorldButtonTest : public testing::SceneFixture {
 protected:
  // Call this before MakePanel: the level has to be saved and the event bus has to exist by the
  // time the panel runs its first frame.
  void Begin(int level) {
    testing::SaveGameAt(prefs, level);
    bus = &scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kWorldOpened, heard, &Heard::OnOpened);
  }
  // The world button (hidden) with its two faces, the list of five island
  // buttons (hidden), the map content and the panel, after the first frame.
  WorldButton& MakePanel() {
    GameObject& button = scene->CreateObject("worldButton");
    button.transform().SetAnchoredPosition({400, 1000});
    button.transform().SetSizeDelta({100, 100});
    btn = &button.AddComponent<Button>();
    opened = &button.CreateChild("opened");
    opened->SetActive(false);
    closed = &button.CreateChild("closed");
    // The button and the list start hidden, so a test that finds them active knows that the panel
    // showed them.
    button.SetActive(false);

    GameObject& list = scene->CreateObject("list");
    list.transform().SetAnchoredPosition({-400, 0});
    list.transform().SetSizeDelta({120, 1200});
    group = &list.AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    for (int i = 0; i < 5; ++i) {
      GameObject& b = list.CreateChild("island" + std::to_string(i));
      b.transform().SetSizeDelta({100, 100});
      // The buttons are appended, so a test that builds a second panel must clear the vector
      // first.
      islands.push_back(&b.AddComponent<Button>());
    }
    list.SetActive(false);

    content = &scene->CreateObject("map");
    content->transform().SetSizeDelta({800, kMapHeight});

    GameObject& world = scene->CreateObject("world");
    panel = &world.AddComponent<WorldButton>();
    panel->btn = btn;
    panel->opened = opened;
    panel->closed = closed;
    panel->group = group;
    // The first number is the spacing of the open list and the second that of the closed one,
    // which matches the 10 the group starts with.
    panel->spacingVector = {40, 10};
    for (Button* b : islands) panel->islandButtons.emplace_back(b);
    panel->selected = kSelected;
    panel->unselected = kUnselected;
    panel->content = content;
    for (size_t i = 0; i < islands.size(); ++i) {
      // The listener captures its own copy of the index, since the loop variable is gone by the
      // time a button is tapped.
      const int32_t id = static_cast<int32_t>(i);
      islands[i]->AddListener([this, id] { panel->SelectIsland(id); });
    }
    btn->AddListener([this] { panel->Switch(); });
    // The first frame runs only after the fields and listeners are set, so the panel starts fully
    // wired.
    Frame();
    return *panel;
  }
  // Press and release fall in separate frames, so each is handled on its own. A tap therefore also
  // advances running animations by two frames.
  void Tap(Vec2 p) {
    scene->PointerDown(p);
    Frame();
    scene->PointerUp(p);
    Frame();
  }
  void TapWorldButton() { Tap(btn->transform().WorldRect().center()); }
  void TapIsland(size_t i) { Tap(islands[i]->transform().WorldRect().center()); }
  // The point lies far below both the button near y = 1000 and the list, which is 1200 high, so
  // the release hits neither.
  void TapElsewhere() { Tap({0, -1100}); }
  void SetMapY(float y) { content->transform().SetAnchoredPosition({0, y}); }
  // Returns the index of the highlighted button, or -1 if there is none. It also fails the test
  // when two are highlighted or when a button has neither of the two colours.
  int Highlighted() const {
    int found = -1;
    for (size_t i = 0; i < islands.size(); ++i) {
      if (islands[i]->normalColor == kSelected) {
        EXPECT_EQ(found, -1) << "two buttons highlighted";
        found = static_cast<int>(i);
      } else {
        EXPECT_EQ(islands[i]->normalColor, kUnselected) << i;
      }
    }
    return found;
  }

  EventManager* bus = nullptr;
  Heard* heard = nullptr;
  Button* btn = nullptr;
  GameObject* opened = nullptr;
  GameObject* closed = nullptr;
  VerticalLayoutGroup* group = nullptr;
  std::vector<Button*> islands;
  GameObject* content = nullptr;
  WorldButton* panel = nullptr;
};

TEST_F(WorldButtonTest, PanelAppearsWithTheLevelUpToLevelThree) {
  Begin(2);
  MakePanel();
  EXPECT_FALSE(btn->gameObject().activeSelf());
  EXPECT_FALSE(group->gameObject().activeSelf());
  // Below the unlock level the panel waits for level-ups. The listener has to be gone once the
  // panel is shown, or a later level-up could show it again.
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 1u);

  Island::Instance(*scene).LevelUp();  // 3
  EXPECT_TRUE(btn->gameObject().activeSelf());
  EXPECT_TRUE(group->gameObject().activeSelf());
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);

  // Later level-ups change nothing.
  btn->gameObject().SetActive(false);
  Island::Instance(*scene).LevelUp();
  EXPECT_FALSE(btn->gameObject().activeSelf());
}

TEST_F(WorldButtonTest, StartingAtOrAboveTheUnlockLevelShowsThePanelAtOnce) {
  // Level 3 is the boundary itself and 40 lies well past it.
  for (int level : {3, 40}) {
    SCOPED_TRACE(level);
    NewScene();
    prefs.DeleteAll();
    // Drops the pointers to the previous scene's buttons; otherwise the new panel would be given
    // ten, the first five of them stale.
    islands.clear();
    Begin(level);
    MakePanel();
    EXPECT_TRUE(btn->gameObject().activeSelf());
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);
  }
}

TEST_F(WorldButtonTest, WorldButtonOpensAndClosesThePanel) {
  Begin(3);
  MakePanel();
  TapWorldButton();
  EXPECT_TRUE(panel->isOpened());
  EXPECT_EQ(heard->opened, 1);
  EXPECT_EQ(panel->click(), 0) << "the button's own release is balanced";
  Run(0.3);
  EXPECT_FLOAT_EQ(group->spacing, 40);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(opened->activeSelf());
  EXPECT_EQ(opened->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(btn->interactable);

  TapWorldButton();
  EXPECT_FALSE(panel->isOpened());
  EXPECT_EQ(heard->opened, 1) << "closing sends nothing";
  Run(0.3);
  EXPECT_FLOAT_EQ(group->spacing, 10);
  EXPECT_TRUE(closed->activeSelf());
  EXPECT_FALSE(opened->activeSelf());
  EXPECT_EQ(closed->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(WorldButtonTest, FacesFlipInTwoHalves) {
  Begin(3);
  MakePanel();
  panel->Open();
  // The checks fit a flip of about 0.2 seconds. At 0.05 the closed face is halfway through
  // shrinking; at 0.12 the faces have been exchanged and the opened one has only begun to grow.
  Run(0.05);
  EXPECT_NEAR(closed->transform().localScale().x, 0.5f, 0.1f);
  EXPECT_FALSE(opened->activeSelf());
  Run(0.07);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(opened->activeSelf());
  EXPECT_LT(opened->transform().localScale().x, 0.5f);
}

TEST_F(WorldButtonTest, IslandButtonKeepsThePanelOpenAndAReleaseElsewhereClosesIt) {
  Begin(3);
  MakePanel();
  TapWorldButton();
  Run(0.3);
  TapIsland(2);
  EXPECT_TRUE(panel->isOpened());
  EXPECT_EQ(Highlighted(), 2);
  Run(0.6);
  // Island 2 is two of four steps down the map: 2 / 4 * 1000 = 500.
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, kMapHeight * 0.5f);
  EXPECT_TRUE(panel->isOpened());

  TapElsewhere();
  EXPECT_FALSE(panel->isOpened());
  EXPECT_EQ(panel->click(), 0);
  // Another release elsewhere with the panel closed leaves it closed and the count at 0.
  TapElsewhere();
  EXPECT_FALSE(panel->isOpened());
  EXPECT_EQ(panel->click(), 0);
  EXPECT_EQ(heard->opened, 1);
}

TEST_F(WorldButtonTest, PressOnTheButtonReleasedElsewhereCloses) {
  Begin(3);
  MakePanel();
  panel->Open();
  Run(0.3);
  // The press lands on the button but the release does not, so the button gets no click and the
  // release alone has to close the panel.
  scene->PointerDown(btn->transform().WorldRect().center());
  Frame();
  scene->PointerUp({0, -1100});
  Frame();
  EXPECT_FALSE(panel->isOpened());
}

TEST_F(WorldButtonTest, QuickCloseAnimatesFromTheSpacingReached) {
  Begin(3);
  MakePanel();
  panel->Open();
  Run(0.1);
  const float reached = group->spacing;
  EXPECT_GT(reached, 10);
  EXPECT_LT(reached, 40);
  panel->Close();
  // One frame is enough to show the direction: if the opening animation were still running as
  // well, the spacing could go on growing towards 40.
  Frame();
  EXPECT_LT(group->spacing, reached) << "only the closing animation runs";
  Run(0.3);
  EXPECT_FLOAT_EQ(group->spacing, 10);
  EXPECT_FALSE(panel->switching());
}

TEST_F(WorldButtonTest, HighlightFollowsTheMapWithHalvesToEven) {
  Begin(3);
  MakePanel();
  EXPECT_EQ(panel->curId(), 0) << "the first frame highlights the island in view";
  EXPECT_EQ(Highlighted(), 0);
  struct Case {
    float share;
    int id;
  } cases[] = {{0.375f, 2}, {0.625f, 2}, {0.125f, 0}, {0.875f, 4}, {0.3f, 1}, {1.0f, 4}, {-0.3f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    SetMapY(c.share * kMapHeight);
    Frame();
    EXPECT_EQ(panel->id(), c.id);
    EXPECT_EQ(panel->curId(), c.id);
    EXPECT_EQ(Highlighted(), c.id < 0 || c.id > 4 ? -1 : c.id);
  }
}

TEST_F(WorldButtonTest, HighlightWaitsWhileAScrollRuns) {
  Begin(3);
  MakePanel();
  panel->SelectIsland(4);
  EXPECT_TRUE(panel->scrolling());
  // Stops partway through the scroll. The chosen button is highlighted at once, while curId keeps
  // the old island until the scroll has ended.
  Run(0.25);
  EXPECT_EQ(Highlighted(), 4) << "passing over island 2 does not steal the highlight";
  EXPECT_EQ(panel->curId(), 0);
  Run(0.3);
  EXPECT_FALSE(panel->scrolling());
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, kMapHeight);
  EXPECT_EQ(panel->curId(), 4);
}

TEST_F(WorldButtonTest, IslandOutsideTheButtonsOnlyClearsTheHighlight) {
  Begin(3);
  MakePanel();
  panel->SetColor(7);
  EXPECT_EQ(Highlighted(), -1);
  panel->SetColor(-1);
  EXPECT_EQ(Highlighted(), -1);
  panel->SetColor(3);
  EXPECT_EQ(Highlighted(), 3);
}

TEST_F(WorldButtonTest, MapWithoutHeightKeepsTheHighlight) {
  Begin(3);
  MakePanel();
  panel->SetColor(3);
  // Without a height the map's position cannot be turned into a share, so the frame must leave the
  // colour set by hand alone.
  content->transform().SetSizeDelta({800, 0});
  Frame();
  EXPECT_EQ(Highlighted(), 3);
}

TEST_F(WorldButtonTest, ZeroDurationsStillReachTheirTargets) {
  Begin(3);
  MakePanel();
  // Set before the animations start. A single frame then has to bring the spacing to 40 and the
  // map to 1 / 4 * 1000 = 250.
  panel->switchDuration = 0;
  panel->scrollDuration = 0;
  panel->Open();
  panel->SelectIsland(1);
  Frame();
  EXPECT_FLOAT_EQ(group->spacing, 40);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, kMapHeight * 0.25f);
  EXPECT_FALSE(panel->scrolling());
}

}  // namespace
}  // namespace cove
