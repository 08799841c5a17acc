// The wheel's "Rewards Upgraded!" messages: the queued window at the wheels'
// step levels with its three button actions and the glide of the island view,
// the opener it keeps from "UpgradeWheel", and the popup that the event opens
// directly while it is active.
#include "rewards/window_upgrade_wheel.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "rewards/roulette_rotation.h"
#include "rewards/upgrade_wheel_window.h"
#include "rewards/wheel_button.h"
#include "support/next_window.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "world/scroll_manager.h"

namespace cove {
namespace {

// Frames of 1/32 s, exact in binary.
constexpr double kDt = 1.0 / 32.0;

// The window after the upgrade window: it records its turns.
using testing::NextWindow;

// Fixture for the queued window. Boot builds a scene with the event bus, two wheels with a panel
// each, the island stack and the window queue. A test then sends events, calls LevelUp to reach
// the level under test and Press to run the button's listeners. Boot must come first, since the
// pointers below are null until it has run.
class UpgradeWheelTest : public testing::SceneFixture {
 protected:
  // A saved game one level below `level`; LevelUp() then reaches it. The
  // main wheel steps up at 5 and 10, a second one at 30; `withNext` puts a
  // window after the upgrade window in the queue.
  void Boot(int32_t level, bool withNext = true) {
    testing::SaveGameAt(prefs, level - 1);
    // The bus is an object of the scene, so a test that calls NewScene needs another Boot before
    // it can send events.
    scene->CreateObject("bus").AddComponent<EventManager>();

    panel = &Opener("panel");
    otherPanel = &Opener("otherPanel");
    wheel = &Wheel("wheel", {5, 10}, panel);
    otherWheel = &Wheel("otherWheel", {30}, otherPanel);

    // Three pages of 100 units, one per 5 levels; the glide lands in its
    // first frame.
    GameObject& stack = scene->CreateObject("stack");
    for (int i = 0; i < 3; ++i) stack.CreateChild("page" + std::to_string(i));
    sm = &stack.AddComponent<ScrollManager>();
    sm->level = 5;
    sm->unit = 100;
    sm->speed = 1000;

    GameObject& windows = scene->CreateObject("windows");
    queue = &windows.AddComponent<InterfaceIerarchy>();
    GameObject& o = windows.CreateChild("upgradeWheel");
    window = &o.AddComponent<WindowUpgradeWheel>();
    GameObject& back = o.CreateChild("back");
    // Hidden from the start, so a test that finds back active knows the window itself showed it.
    back.SetActive(false);
    window->back = &back;
    window->text = &back.CreateChild("text").AddComponent<Text>();
    window->btn = &back.CreateChild("button").AddComponent<Button>();
    // The wheel that steps up at 5 and 10 stands second, so a window that simply took the first
    // entry would open otherPanel and fail the tests.
    window->wheels = {otherWheel, wheel};
    window->sm = sm;
    queue->windows = {window};
    if (withNext) {
      next = &windows.CreateChild("next").AddComponent<NextWindow>();
      queue->windows.push_back(next);
    }
    Frame(kDt);
  }

  // The clips carry the names WheelButton plays, and the Animation sits on the same object because
  // Plays looks it up there.
  WheelButton& Opener(const std::string& name) {
    GameObject& o = scene->CreateObject(name);
    auto& a = o.AddComponent<Animation>();
    a.AddClip("WheelOpen", 0.5f);
    a.AddClip("WheelClose", 0.5f);
    return o.AddComponent<WheelButton>();
  }
  RouletteRotation& Wheel(const std::string& name, std::vector<int32_t> levels, WheelButton* opener) {
    auto& w = scene->CreateObject(name).AddComponent<RouletteRotation>();
    w.rouletteName = name;
    w.levels = std::move(levels);
    w.modifiers = {2, 3};
    w.wb = opener;
    return w;
  }
  void LevelUp() { Island::Instance(*scene).LevelUp(); }
  void Press() { window->btn->Click(); }
  float StackY() const { return sm->transform().localPosition().y; }
  // Tells an untouched panel from one toggled twice: both read as closed through wheelOpened, but
  // they give 0 and 2 here.
  static int Plays(WheelButton* b) { return b->gameObject().GetComponent<Animation>()->playCount(); }

  WheelButton* panel = nullptr;
  WheelButton* otherPanel = nullptr;
  RouletteRotation* wheel = nullptr;
  RouletteRotation* otherWheel = nullptr;
  ScrollManager* sm = nullptr;
  InterfaceIerarchy* queue = nullptr;
  WindowUpgradeWheel* window = nullptr;
  // Set only when withNext is true; a Boot without it leaves the earlier value in place, so read
  // this only when a window follows.
  NextWindow* next = nullptr;
};

TEST_F(UpgradeWheelTest, KeepsTheOpenerOfAnUpgradeWheelEventWithExactlyTwoArguments) {
  Boot(5);
  EXPECT_FALSE(window->wb);

  // The rows run in order against one window, so kept depends on the rows before. Two arguments
  // replace the opener, with null if the second is a component that opens nothing; one or three
  // leave it alone, which is why panel from the first row is still there after the third.
  struct Case {
    const char* what;
    EventArgs args;
    WheelButton* kept;
    std::vector<std::string> faults;
  } cases[] = {
      {"factor and opener", {2.0f, Ref<Component>(panel)}, panel, {}},
      {"one argument", {Ref<Component>(otherPanel)}, panel,
       {"event \"UpgradeWheel\": argument 1 is missing, expected a component"}},
      {"three arguments", {2.0f, Ref<Component>(otherPanel), 1}, panel, {}},
      {"another opener", {3.0f, Ref<Component>(otherPanel)}, otherPanel, {}},
      {"a component that opens nothing", {3.0f, Ref<Component>(sm)}, nullptr, {}},
      {"a second argument of another kind", {3.0f, std::string("panel")}, nullptr,
       {"event \"UpgradeWheel\": argument 1 is a string, expected a component"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Catch returns the messages reported during the send, so an empty list demands silence: three
    // arguments are ignored without a fault, while a single one is reported.
    EXPECT_EQ(faults.Catch([&] { EventManager::SendEvent(*scene, EventNames::kUpgradeWheel, c.args); }), c.faults);
    EXPECT_EQ(window->wb.get(), c.kept);
  }

  // The wheel's own send at its step level.
  LevelUp();  // level 5
  window->Close();
  // The table left wb null, so finding panel here shows that the opener came from the wheel and
  // not from an earlier row.
  wheel->UpdateInfo();
  EXPECT_EQ(window->wb.get(), panel);
}

TEST_F(UpgradeWheelTest, AtALevelNoWheelStepsUpAtTheWindowIsSkipped) {
  // Level 6 is in neither {5, 10} nor {30}, so no wheel matches.
  Boot(6);
  LevelUp();
  EXPECT_FALSE(window->Opened());
  EXPECT_FALSE(window->back->activeSelf());
  // The skipped window must not even wire its button, and the queue goes straight on to the next
  // window.
  EXPECT_EQ(window->btn->listenerCount(), 0u);
  EXPECT_EQ(next->opens, 1);
}

TEST_F(UpgradeWheelTest, ThePressTogglesTheSentPanelThenTheMatchingWheelsPanelThenMovesTheQueueOn) {
  Boot(10);
  EventManager::SendEvent(*scene, EventNames::kUpgradeWheel, {3.0f, Ref<Component>(otherPanel)});
  // The event has to come before the level up, because the listeners are counted as soon as the
  // window has opened.
  LevelUp();
  ASSERT_TRUE(window->Opened());
  EXPECT_TRUE(window->back->activeSelf());
  EXPECT_EQ(window->text->text, "Rewards Upgraded!");
  // One listener each for the sent opener, the matching wheel's panel and the closing.
  EXPECT_EQ(window->btn->listenerCount(), 3u);
  EXPECT_EQ(next->opens, 0);

  Press();
  // The wheel stepping up at 10 is the one whose panel opens, wherever it
  // stands in the list.
  EXPECT_TRUE(otherPanel->wheelOpened());
  EXPECT_TRUE(panel->wheelOpened());
  EXPECT_FALSE(window->Opened());
  EXPECT_FALSE(window->back->activeSelf());
  EXPECT_EQ(next->opens, 1);
}

TEST_F(UpgradeWheelTest, WhenTheSentOpenerIsTheWheelsOwnThePanelOpensOnce) {
  // What the wheel itself sends at its step level: toggling the same panel
  // twice would leave it closed.
  Boot(5);
  EventManager::SendEvent(*scene, EventNames::kUpgradeWheel, {2.0f, Ref<Component>(panel)});
  LevelUp();
  // Two and not three: the sent opener and the matching wheel's are the same panel, so one action
  // serves both, and the other closes the window.
  EXPECT_EQ(window->btn->listenerCount(), 2u);
  Press();
  // The count also rules out open, close, open, which would end with the panel open but after
  // three plays.
  EXPECT_EQ(Plays(panel), 1);
  EXPECT_EQ(panel->gameObject().GetComponent<Animation>()->current(), "WheelOpen");
  EXPECT_TRUE(panel->wheelOpened());
  EXPECT_EQ(next->opens, 1);
}

TEST_F(UpgradeWheelTest, WithoutAnOpenerTheButtonOpensTheWheelsPanelAndCloses) {
  Boot(5);
  LevelUp();
  // With no event sent there is no opener to toggle, which leaves the wheel's panel and the
  // closing.
  EXPECT_EQ(window->btn->listenerCount(), 2u);
  Press();
  EXPECT_TRUE(panel->wheelOpened());
  EXPECT_EQ(Plays(otherPanel), 0);
  EXPECT_EQ(next->opens, 1);
}

TEST_F(UpgradeWheelTest, ReopeningReplacesTheButtonsActionsAndAGoneOpenerIsPassedOver) {
  Boot(5);
  EventManager::SendEvent(*scene, EventNames::kUpgradeWheel, {2.0f, Ref<Component>(otherPanel)});
  LevelUp();
  // Opens the window a second time while it is still open. Listeners that were added instead of
  // replaced would make six, not three.
  window->Open({});
  EXPECT_EQ(window->btn->listenerCount(), 3u);

  otherPanel->gameObject().Destroy();
  // The frame lets the destruction take effect. The window still has the listener for this opener,
  // which must now do nothing, and otherPanel must not be read from here on.
  Frame(kDt);
  Press();
  EXPECT_TRUE(panel->wheelOpened());
  EXPECT_EQ(Plays(panel), 1);
  EXPECT_FALSE(window->Opened());
}

TEST_F(UpgradeWheelTest, TheViewGlidesHalfASecondAfterThePressEvenAsTheQueuesLastWindow) {
  for (bool withNext : {true, false}) {
    SCOPED_TRACE(withNext ? "a window follows" : "the last window");
    NewScene();
    Boot(5, withNext);
    EXPECT_FLOAT_EQ(StackY(), 200);  // level 4: the first page
    LevelUp();
    Run(1.0, kDt);
    EXPECT_FLOAT_EQ(StackY(), 200);  // nothing glides before the press
    Press();
    EXPECT_EQ(queue->Done(), !withNext);
    // The delay counts from the press: 0.5 s is 16 frames of 1/32 s. These 15 frames reach 0.46875
    // s, where the stack must still be at 200, and the single frame after them completes the half
    // second.
    Run(0.5 - kDt, kDt);
    EXPECT_FLOAT_EQ(StackY(), 200);
    Frame(kDt);
    EXPECT_FLOAT_EQ(StackY(), 100);  // level 5: the second page
  }
}

TEST_F(UpgradeWheelTest, OpenWheelAtALevelNoWheelStepsUpAtDoesNothing) {
  Boot(7);
  LevelUp();
  // Called directly, because at level 7 the window was skipped and a press would have no listener
  // to run.
  window->OpenWheel();
  // Twice the half second a glide waits after a press, so a late one would have started by now.
  Run(1.0, kDt);
  EXPECT_EQ(Plays(panel), 0);
  EXPECT_EQ(Plays(otherPanel), 0);
  EXPECT_FLOAT_EQ(StackY(), 100);  // placed at level 6, never moved
}

// Fixture for the popup, which needs no queue, wheel or level up: Send alone should show it. The
// constructor does the whole setup, so each test starts with the popup listening and its child and
// fade hidden.
class UpgradeWheelPopupTest : public testing::SceneFixture {
 protected:
  UpgradeWheelPopupTest() {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& o = scene->CreateObject("panel");
    auto& a = o.AddComponent<Animation>();
    a.AddClip("WheelOpen", 0.5f);
    a.AddClip("WheelClose", 0.5f);
    opener = &o.AddComponent<WheelButton>();

    GameObject& w = scene->CreateObject("popup");
    popup = &w.AddComponent<UpgradeWheelWindow>();
    popup->child = &w.CreateChild("child");
    popup->fade = &w.CreateChild("fade");
    popup->text = &popup->child->AddComponent<Text>();
    popup->btn = &popup->child->CreateChild("button").AddComponent<Button>();
    // Only the two parts are hidden. The popup's own object stays active, since it listens only
    // while active.
    popup->child->SetActive(false);
    popup->fade->SetActive(false);
    Frame();
  }
  // False as soon as one part is hidden, so the tests that need both hidden check each part by
  // itself.
  bool Shown() const { return popup->child->activeSelf() && popup->fade->activeSelf(); }
  void Send(const EventArgs& args) { EventManager::SendEvent(*scene, EventNames::kUpgradeWheel, args); }

  WheelButton* opener = nullptr;
  UpgradeWheelWindow* popup = nullptr;
};

TEST_F(UpgradeWheelPopupTest, TheEventShowsThePopupWhoseButtonOpensThePanelAndCloses) {
  Send({2.0f, Ref<Component>(opener)});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(popup->text->text, "Rewards Upgraded!");
  EXPECT_EQ(popup->btn->listenerCount(), 2u);

  popup->btn->Click();
  EXPECT_TRUE(opener->wheelOpened());
  EXPECT_FALSE(popup->child->activeSelf());
  EXPECT_FALSE(popup->fade->activeSelf());

  // A second event replaces the actions rather than adding to them.
  Send({2.0f, Ref<Component>(opener)});
  Send({3.0f, Ref<Component>(opener)});
  EXPECT_EQ(popup->btn->listenerCount(), 2u);
  popup->btn->Click();
  // The first press left the panel open, so the one toggle of this press closes it.
  EXPECT_FALSE(opener->wheelOpened());
}

TEST_F(UpgradeWheelPopupTest, OnlyTwoArgumentsOpenIt) {
  const std::string missing = "event \"UpgradeWheel\": argument 1 is missing, expected a component";
  // Too few arguments are reported, too many are ignored in silence. The sizes 0, 1 and 3 differ,
  // so the size printed on failure names the row.
  const std::pair<EventArgs, std::vector<std::string>> wrong[] = {
      {{}, {missing}}, {{2.0f}, {missing}}, {{2.0f, Ref<Component>(opener), 1}, {}}};
  for (const auto& [args, reported] : wrong) {
    EXPECT_EQ(faults.Catch([&] { Send(args); }), reported) << args.size();
    EXPECT_FALSE(popup->child->activeSelf()) << args.size();
    EXPECT_FALSE(popup->fade->activeSelf()) << args.size();
  }
  EXPECT_EQ(popup->text->text, "");
}

TEST_F(UpgradeWheelPopupTest, ASecondArgumentThatOpensNothingLeavesOnlyTheClosing) {
  // The count of two is what opens the popup. The wrong kind of the second argument is reported,
  // but costs only the action that would open a panel.
  EXPECT_EQ(faults.Catch([&] { Send({2.0f, 7}); }),
            std::vector<std::string>{"event \"UpgradeWheel\": argument 1 is an int, expected a component"});
  ASSERT_TRUE(Shown());
  popup->btn->Click();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(opener->wheelOpened());
}

TEST_F(UpgradeWheelPopupTest, ListensOnlyWhileActive) {
  // Switches the popup's own object, not its child. The second half shows that switching it on
  // again restores the listening without new setup.
  popup->gameObject().SetActive(false);
  Send({2.0f, Ref<Component>(opener)});
  EXPECT_FALSE(popup->child->activeSelf());

  popup->gameObject().SetActive(true);
  Send({2.0f, Ref<Component>(opener)});
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace cove
