// The daily reward: the button's unlock and looks, the seven-cell cycle paid
// once per local day, the countdown to local midnight, the clock set back,
// and who receives the lifebuoys.
#include <optional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/local_clock.h"
#include "engine/ui.h"
#include "rewards/daile_activate.h"
#include "rewards/daily_reward_state.h"
#include "rewards/daily_state.h"
#include "rewards/daily_window_controller.h"
#include "ui/flying_text.h"
#include "rewards/lifebuoy_manager.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "upgrades/global_upgrade_button.h"

namespace cove {
namespace {

// All five colours differ, so the colour found on an image tells which state was last applied to
// it. The first two belong to the daily button, the others to the cells of the window.
constexpr Color kWaiting{0, 1, 0, 1};
constexpr Color kClaimedToday{0.5f, 0.5f, 0.5f, 1};
constexpr Color kCellUpcoming{1, 1, 1, 1};
constexpr Color kCellFocused{1, 1, 0, 1};
constexpr Color kCellClaimed{0.3f, 0.3f, 0.3f, 1};
constexpr int kCells = 7;

// Cell i pays i + 1 lifebuoys, so the amount tells which cell paid.
int32_t RewardOf(int cell) { return cell + 1; }

// The result of From is dereferenced unchecked, so the arguments must form a real date and time in
// March 2026.
DateTime At(int day, int hour = 12, int minute = 0, int second = 0) {
  return *DateTime::From(2026, 3, day, hour, minute, second);
}

// Keeps the amounts sent with the collected event in order, so a case can check both how often a
// claim was announced and what it paid. An empty list means that no claim went through.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<int32_t> collected;
  void OnCollected(const EventArgs& a) {
    const int32_t* n = ArgAt<int32_t>(a, 0);
    // A missing argument or one of another type is stored as -1, which no cell pays, so a wrong
    // payload fails the comparison instead of dereferencing null.
    collected.push_back(n ? *n : -1);
  }
};

class DailyReward : public testing::SceneFixture {
 protected:
  // A saved game at this level; the fake clock stands at 03/07/2026 12:00:00.
  void Save(int32_t level = 10) {
    testing::SaveGameAt(prefs, level);
  }

  // The daily button, the window with its seven cells and claim button, and
  // two lifebuoy counters (island 1 shown, island 2 hidden). Each counter
  // starts full at 3/3 and refills far too slowly to interfere.
  void Boot() {
    // The bus comes before the subscription that needs it, and the counters come before the
    // window, whose template copies their pointers into its list.
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kDailyBonusCollected, heard, &Heard::OnCollected);
    shownCounter = &Counter(1, true);
    hiddenCounter = &Counter(2, false);

    GameObject& b = scene->Instantiate(
        [](GameObject& root) {
          // DailyState works on the image, button and animation of its own object, while the title
          // and the badge are children handed to it.
          root.AddComponent<Image>();
          root.AddComponent<Button>();
          auto& pulse = root.AddComponent<Animation>();
          pulse.AddClip("pulse", 1.0f);
          auto& s = root.AddComponent<DailyState>();
          s.title = &root.CreateChild("title").AddComponent<Text>();
          s.flag = &root.CreateChild("flag");
          s.enable = kWaiting;
          s.disable = kClaimedToday;
          s.enableText = "Claim!";
        },
        "dailyButton");
    state = b.GetComponent<DailyState>();

    GameObject& w = scene->Instantiate(
        [this](GameObject& root) {
          auto& c = root.AddComponent<DailyWindowController>();
          GameObject& cells = root.CreateChild("rewards");
          // Cells are created in day order and nothing else is put under this parent, because
          // Cell(i) finds a cell by its child index. Index 0 is day 1.
          for (int i = 0; i < kCells; ++i) {
            GameObject& cell = cells.CreateChild("day" + std::to_string(i + 1));
            cell.AddComponent<Image>();
            auto& r = cell.AddComponent<DailyRewardState>();
            r.dayNumber = i + 1;
            r.reward = RewardOf(i);
            r.dayText = &cell.CreateChild("day").AddComponent<Text>();
            r.rewardText = &cell.CreateChild("reward").AddComponent<Text>();
            r.flag = &cell.CreateChild("flag");
            r.enable = kCellUpcoming;
            r.focused = kCellFocused;
            r.disable = kCellClaimed;
          }
          c.rewards = &cells;
          GameObject& claim = root.CreateChild("claim");
          claim.AddComponent<Button>();
          c.button = &claim;
          c.timer = &root.CreateChild("timer").AddComponent<Text>();
          c.rewardTextPref = [](GameObject& label) {
            auto& ft = label.AddComponent<FlyingText>();
            GameObject& line = label.CreateChild("wheel");
            line.AddComponent<Text>();
            // Starts hidden, so finding it active after a claim proves that the flying text itself
            // switched it on.
            line.SetActive(false);
            ft.wheelText = &line;
            auto& anim = label.AddComponent<Animation>();
            anim.AddClip("float", 1.0f);
            anim.Play();
          };
          c.claimEffectPref = [](GameObject& effect) { effect.AddComponent<ParticleEffect>(); };
          // Both counters are listed although one is hidden; choosing who gets paid is left to the
          // window.
          c.lifebuoys = {shownCounter, hiddenCounter};
        },
        "dailyWindow");
    window = w.GetComponent<DailyWindowController>();
    // The claim control: the button's date first, then the claim.
    claimButton()->AddListener([s = Ref<DailyState>(state)] {
      if (s) s->UpdateTime();
    });
    claimButton()->AddListener([c = Ref<DailyWindowController>(window)] {
      if (c) c->Claim();
    });
    // One frame lets the new objects settle, so the cells, the button and the title can be checked
    // right after Boot.
    Frame();
  }

  // The upgrade and the counter point at each other. The upgrade is built first so the counter's
  // template can take it, and the link back is set once the counter exists.
  LifebuoyManager& Counter(int32_t islandNumber, bool shown) {
    GameObject& u = scene->Instantiate(
        [islandNumber](GameObject& root) {
          auto& g = root.AddComponent<GlobalUpgradeButton>();
          g.islandNumber = islandNumber;
          g.modifierName = "GlobalSpins";
          g.startReward = 3;
          g.modifier = 1;
          g.maxReward = 10;
        },
        "spins" + std::to_string(islandNumber));
    auto* upgrade = u.GetComponent<GlobalUpgradeButton>();
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          auto& m = root.AddComponent<LifebuoyManager>();
          m.upgrade = upgrade;
          m.seconds = 24 * 3600;
          // Hidden inside the template, before the counter has ever been shown, which is why
          // island 2 has no saved keys until a case shows it.
          if (!shown) root.SetActive(false);
        },
        "lifebuoys" + std::to_string(islandNumber));
    upgrade->lifebuoys = o.GetComponent<LifebuoyManager>();
    return *o.GetComponent<LifebuoyManager>();
  }

  // The app closed and opened again on this local date and time.
  void RestartAt(const DateTime& t) {
    // The clock is set first because Boot runs a frame that already reads the date. The prefs
    // survive the new scene, but Boot replaces every pointer of the fixture, so references taken
    // earlier are stale and the list of heard claims starts empty.
    clock.Set(t);
    NewScene();
    Boot();
  }

  Button* claimButton() const { return window->button->GetComponent<Button>(); }
  void ClickClaim() { claimButton()->Click(); }
  DailyRewardState& Cell(int i) const {
    return *window->rewards->child(static_cast<size_t>(i))->GetComponent<DailyRewardState>();
  }
  // Reads as days 1 to 7 from left to right: 0 is claimed, 1 can be claimed now and 2 is still to
  // come. {0, 1, 2, 2, 2, 2, 2} means one claim made and the second cell waiting.
  std::vector<int32_t> CellStates() const {
    std::vector<int32_t> s;
    for (int i = 0; i < kCells; ++i) s.push_back(Cell(i).state());
    return s;
  }
  // Lifebuoys saved for island 1 and 2.
  int32_t Lifebuoys(int island) const {
    // The key is built from the upgrade's modifier name and island number, for example
    // GlobalSpins1_current. A missing key is not reported here, so cases that care about one ask
    // HasKey.
    return prefs.GetInt("GlobalSpins" + std::to_string(island) + "_current");
  }
  // The claim button and the countdown take turns, so waiting needs the one shown and the other
  // hidden. A false result does not tell which of the two differs; the first case checks them one
  // by one.
  bool Waiting() const {
    return window->button->activeSelf() && !window->timer->gameObject().activeSelf();
  }

  Heard* heard = nullptr;
  LifebuoyManager* shownCounter = nullptr;
  LifebuoyManager* hiddenCounter = nullptr;
  DailyState* state = nullptr;
  DailyWindowController* window = nullptr;
};

TEST_F(DailyReward, AFreshGameWaitsAndTheFirstClaimPaysTheFirstCell) {
  Save();
  Boot();
  // Last year's date: not claimed today.
  EXPECT_EQ(prefs.GetInt("DailyYear"), 2025);
  EXPECT_EQ(prefs.GetInt("DailyMonth"), 3);
  EXPECT_EQ(prefs.GetInt("DailyDay"), 7);
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 0);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(Cell(0).image->color, kCellFocused);
  EXPECT_EQ(Cell(1).image->color, kCellUpcoming);
  EXPECT_EQ(Cell(0).dayText->text, "Day 1");
  EXPECT_EQ(Cell(6).rewardText->text, "7");
  // The daily button pulses with its badge.
  EXPECT_EQ(state->title->text, "Claim!");
  EXPECT_EQ(state->image()->color, kWaiting);
  EXPECT_TRUE(state->flag->activeSelf());
  EXPECT_TRUE(state->gameObject().GetComponent<Animation>()->enabled());

  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0));  // past the capacity of 3
  EXPECT_EQ(shownCounter->cur(), 3 + RewardOf(0));
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 1);
  EXPECT_EQ(prefs.GetInt("DailyYear"), 2026);
  EXPECT_EQ(prefs.GetInt("DailyMonth"), 3);
  EXPECT_EQ(prefs.GetInt("DailyDay"), 7);
  EXPECT_EQ(heard->collected, std::vector<int32_t>{1});
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2}));
  EXPECT_TRUE(Cell(0).flag->activeSelf());
  EXPECT_FALSE(Cell(1).flag->activeSelf());

  // The claim effect and the "+1" wheel label appear on the paid cell.
  GameObject* effect = window->claimEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), &Cell(0).gameObject());
  // At its template's size unless the scene says otherwise.
  EXPECT_EQ(effect->transform().localScale(), (Vec3{1, 1, 1}));
  GameObject* label = window->rewardText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parent(), &Cell(0).gameObject());
  auto* flying = label->GetComponent<FlyingText>();
  EXPECT_TRUE(flying->wheel);
  EXPECT_EQ(flying->wheelText->GetComponent<Text>()->text, "+1");

  // The claim saves, pays and updates the cells at once, as checked above. The wheel line, the
  // claim button, the timer and the daily button's looks are checked only after a frame has
  // passed.
  Frame();
  EXPECT_TRUE(flying->wheelText->activeSelf());
  EXPECT_FALSE(window->button->activeSelf());
  EXPECT_TRUE(window->timer->gameObject().activeSelf());
  // The clock stands at noon, so 43200 seconds are left until midnight.
  EXPECT_EQ(window->timer->text, "Next Bonus in 12:00:00");
  EXPECT_EQ(state->title->text, "12:00:00");
  EXPECT_EQ(state->image()->color, kClaimedToday);
  EXPECT_FALSE(state->flag->activeSelf());
  EXPECT_FALSE(state->gameObject().GetComponent<Animation>()->enabled());
  // Claimed today, the button still opens the window.
  EXPECT_TRUE(state->button()->interactable);
}

// Tries every way to a second claim on one day: a quick second tap, a direct call, a reopened
// window and a restarted game. The save, the event list and the cells must all stay as the first
// claim left them.
TEST_F(DailyReward, ASecondClaimOnTheSameDayPaysNothing) {
  Save();
  Boot();
  ClickClaim();
  // A second tap before the button hides (the same frame) ...
  ClickClaim();
  // ... or a claim reached directly.
  window->Claim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0));
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 1);
  EXPECT_EQ(heard->collected, std::vector<int32_t>{1});
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2}));

  // Closing and opening the window, or the whole game, on the same day
  // keeps the claim button hidden.
  window->gameObject().SetActive(false);
  // An hour from noon is still the same day, so reopening the window must not offer a reward.
  Run(3600);
  window->gameObject().SetActive(true);
  Frame();
  EXPECT_FALSE(Waiting());
  window->Claim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0));

  // The last second of the 7th is nearly twelve hours after the claim but on the same date. What
  // counts is the calendar day, not the time gone by.
  RestartAt(At(7, 23, 59, 59));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2}));
  ClickClaim();  // hidden controls take no clicks, but the claim is refused anyway
  window->Claim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0));
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 1);
}

TEST_F(DailyReward, AClaimByAWindowNeverShownKeepsTheCycle) {
  // Three claims so far, the last one today.
  Save();
  prefs.SetInt("DailyYear", 2026);
  prefs.SetInt("DailyMonth", 3);
  prefs.SetInt("DailyDay", 7);
  prefs.SetInt("DailyDaysARaw", 3);
  scene->CreateObject("bus").AddComponent<EventManager>();
  heard = &scene->CreateObject("heard").AddComponent<Heard>();
  EventManager::Subscribe(*scene, EventNames::kDailyBonusCollected, heard, &Heard::OnCollected);
  // The control's two steps, reached while the window has never been shown.
  GameObject& w = scene->CreateObject("window");
  // The object is hidden before the component is added; the other way round, the window would have
  // been shown for a moment.
  w.SetActive(false);
  auto& never = w.AddComponent<DailyWindowController>();
  scene->CreateObject("button").AddComponent<DailyState>().UpdateTime();
  // The window's cells, button and counters are all unset here, and its own count has had no
  // chance to follow the save. The claim must be refused without replacing the stored 3 by a count
  // that starts over.
  never.Claim();
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 3);
  EXPECT_TRUE(heard->collected.empty());
}

TEST_F(DailyReward, SkippedDaysDoNotRestartTheCycle) {
  // Claims on days 1, 3 and 10 take the next three cells.
  Save();
  // Here day is the day of the month and cell the index that should pay. Counted from the first
  // claim on the 7th, the 9th is day 3 and the 16th is day 10.
  struct Claim {
    int day;
    int cell;
  } claims[] = {{7, 0}, {9, 1}, {16, 2}};
  int32_t expected = 3;
  int32_t n = 0;
  for (const Claim& c : claims) {
    RestartAt(At(c.day, 9));
    EXPECT_TRUE(Waiting()) << "day " << c.day;
    EXPECT_EQ(Cell(c.cell).state(), DailyRewardState::kClaimable) << "day " << c.day;
    ClickClaim();
    // The total goes 4, 6, 9. It grows by claims alone: the counter is never below its capacity of
    // 3, so the days in between must not add any refill.
    expected += RewardOf(c.cell);
    EXPECT_EQ(Lifebuoys(1), expected) << "day " << c.day;
    // The macro evaluates its arguments once, so n steps through 1, 2, 3 with the claims.
    EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), ++n);
    EXPECT_EQ(prefs.GetInt("DailyDay"), c.day);
    EXPECT_EQ(window->rewardText()->parent(), &Cell(c.cell).gameObject());
  }
  EXPECT_EQ(heard->collected, std::vector<int32_t>{3});  // this run's claim only
}

TEST_F(DailyReward, AfterSevenClaimsTheCycleStartsOverAtTheFirstCell) {
  Save();
  Boot();
  int32_t expected = 3;
  for (int i = 0; i < kCells; ++i) {
    // The claims fall on the 7th to the 13th, one each day. The first pass moves the clock from
    // noon back to 8:00 on the same date, which is harmless because nothing has been claimed yet.
    clock.Set(At(7 + i, 8));
    Frame();
    ASSERT_TRUE(Waiting()) << "claim " << i + 1;
    ClickClaim();
    expected += RewardOf(i);
  }
  // The seven cells pay 1 + 2 + ... + 7 = 28, so together with the initial 3 the total is 31.
  EXPECT_EQ(Lifebuoys(1), expected);
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 7);
  EXPECT_EQ(heard->collected, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  Frame();
  // The finished cycle stays on show for the rest of its last day. The parentheses build seven
  // equal entries; braces would build a list of just two numbers.
  EXPECT_EQ(CellStates(), std::vector<int32_t>(kCells, DailyRewardState::kClaimed));

  // The next waiting day, after a restart, shows the first cell again; the
  // stored count follows at the claim.
  RestartAt(At(14, 8));
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(window->dailyDaysARaw(), 0);
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 7);
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{1, 2, 2, 2, 2, 2, 2}));
  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), expected + RewardOf(0));
  // The stored count goes from 7 to 1, not to 8, and the total rises from 31 to 32.
  EXPECT_EQ(prefs.GetInt("DailyDaysARaw"), 1);
  EXPECT_EQ(heard->collected, std::vector<int32_t>{1});
}

// A saved date that lies ahead of the clock counts as not claimed today, just like one in the
// past. The cycle itself does not go back: the second cell pays, for a total of 3 + 1 + 2 = 6.
TEST_F(DailyReward, AClockSetBackMakesARewardWaitAgain) {
  Save();
  Boot();
  ClickClaim();
  Frame();
  EXPECT_FALSE(Waiting());

  clock.Set(At(6, 12));
  Frame();
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(state->title->text, "Claim!");
  EXPECT_TRUE(state->flag->activeSelf());
  EXPECT_EQ(Cell(1).state(), DailyRewardState::kClaimable);
  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0) + RewardOf(1));
  // The claim stores the earlier date, and that in turn makes the 6th the day already claimed.
  EXPECT_EQ(prefs.GetInt("DailyDay"), 6);
  Frame();
  EXPECT_FALSE(Waiting());
}

// All times lie on the 7th, the day of the claim, so the countdown stays on show throughout. At
// 12:34:56, 45296 seconds have passed and 41104 are left, which is 11:25:04. Exactly at midnight a
// whole day is left, shown as 24:00:00 and not as zero.
TEST_F(DailyReward, CountsDownToLocalMidnight) {
  struct Case {
    int hour, minute, second;
    const char* left;
  } cases[] = {
      {23, 59, 30, "0:00:30"}, {10, 0, 0, "14:00:00"}, {0, 0, 0, "24:00:00"},
      {12, 34, 56, "11:25:04"}, {23, 59, 59, "0:00:01"},
  };
  Save();
  Boot();
  ClickClaim();
  for (const Case& c : cases) {
    clock.Set(At(7, c.hour, c.minute, c.second));
    // A step of zero length refreshes the texts without moving the clock, so 23:59:59 still has
    // its one second left.
    scene->Step(0);
    EXPECT_EQ(state->title->text, c.left);
    EXPECT_EQ(window->timer->text, std::string("Next Bonus in ") + c.left);
  }
}

// The button and the window each have their own formatter, and both must give the same text. 3725
// seconds are 1 hour, 2 minutes and 5 seconds; 86400 stays 24 hours and does not wrap to zero.
TEST(DailySecondsToTime, HoursUnpaddedMinutesAndSecondsPadded) {
  struct Case {
    int32_t seconds;
    const char* text;
  } cases[] = {{3725, "1:02:05"}, {0, "0:00:00"}, {59, "0:00:59"},
               {600, "0:10:00"},  {3600, "1:00:00"}, {86400, "24:00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DailyState::SecondsToTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(DailyWindowController::SecondsToTime(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(DailyReward, AWindowLeftOpenOverMidnightOffersTheNextCell) {
  Save();
  clock.Set(At(7, 23, 59, 0));
  Boot();
  ClickClaim();
  Frame();
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2}));
  // From 23:59:00, 61 seconds lead just past midnight into the 8th. The window is neither hidden
  // nor reopened, so it has to notice the new day by itself while it runs.
  Run(61);
  EXPECT_EQ(clock.Now().Day(), 8);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(CellStates(), (std::vector<int32_t>{0, 1, 2, 2, 2, 2, 2}));
  EXPECT_EQ(state->title->text, "Claim!");
  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), 3 + RewardOf(0) + RewardOf(1));
}

TEST_F(DailyReward, OnlyShownLifebuoyCountersAreRewarded) {
  Save();
  Boot();
  // Island 2's counter has never been shown: its keys are not even made.
  EXPECT_FALSE(prefs.HasKey("GlobalSpins2_current"));
  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), 4);
  EXPECT_FALSE(prefs.HasKey("GlobalSpins2_current"));

  // Shown the next day, it is paid too; hidden, the first one is not.
  hiddenCounter->gameObject().SetActive(true);
  shownCounter->gameObject().SetActive(false);
  clock.Set(At(8, 9));
  Frame();
  ClickClaim();
  EXPECT_EQ(Lifebuoys(1), 4);
  EXPECT_EQ(Lifebuoys(2), 3 + RewardOf(1));
}

TEST_F(DailyReward, EachClaimReplacesTheLastEffectAndLabel) {
  Save();
  Boot();
  ClickClaim();
  // A Ref turns false when its object is destroyed, so these can be tested safely after the second
  // claim, where plain pointers would dangle.
  Ref<GameObject> firstEffect = window->claimEffect();
  Ref<GameObject> firstLabel = window->rewardText();
  clock.Set(At(8, 9));
  Frame();
  ClickClaim();
  // The old objects are checked only after a frame, which leaves their removal time to finish.
  Frame();
  EXPECT_FALSE(firstEffect);
  EXPECT_FALSE(firstLabel);
  ASSERT_NE(window->claimEffect(), nullptr);
  EXPECT_EQ(window->claimEffect()->parent(), &Cell(1).gameObject());
  EXPECT_EQ(window->rewardText()->GetComponent<FlyingText>()->wheelText->GetComponent<Text>()->text,
            "+2");
}

TEST_F(DailyReward, ACellIgnoresUnknownStates) {
  Save();
  Boot();
  DailyRewardState& cell = Cell(0);
  // The known states are 0 to 2, so -1 and 3 lie just outside either end. Boot left this cell
  // claimable, and its state, colour and badge must all stay that way.
  for (int32_t bad : {-1, 3, 99}) {
    cell.SetState(bad);
    EXPECT_EQ(cell.state(), DailyRewardState::kClaimable);
    EXPECT_EQ(cell.image->color, kCellFocused);
    EXPECT_FALSE(cell.flag->activeSelf());
  }
}

class DailyUnlock : public testing::SceneFixture {
 protected:
  DaileActivate& Boot(int32_t level) {
    testing::SaveGameAt(prefs, level);
    bus = &scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& button = scene->CreateObject("dailyButton");
    // Hidden from the start, so only the unlock can be what makes it appear.
    button.SetActive(false);
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) { root.AddComponent<DaileActivate>().child = &button; }, "daily");
    return *o.GetComponent<DaileActivate>();
  }
  EventManager* bus = nullptr;
};

// The unlock level is 5: a save at level 4 keeps the button hidden and the step to 5 shows it. No
// frame is run in between, so the button must react to the level-up event itself.
TEST_F(DailyUnlock, TheButtonAppearsFromTheUnlockLevelOn) {
  DaileActivate& a = Boot(4);
  EXPECT_FALSE(a.child->activeSelf());
  Island::Instance(*scene).LevelUp();
  EXPECT_TRUE(a.child->activeSelf());

  // Hidden by someone else, it comes back at the next level-up, and the
  // unlock itself never hides it.
  a.child->SetActive(false);
  Island::Instance(*scene).LevelUp();
  EXPECT_TRUE(a.child->activeSelf());

  a.gameObject().SetActive(false);
  // Hiding the unlock object must end its subscription. Nothing else here listens for level-ups,
  // so the count drops to zero.
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);
}

TEST_F(DailyUnlock, AStartAboveTheUnlockLevelShowsItAtOnce) {
  // Boot runs no frame, so the saved level has to be checked while the object is being created,
  // without waiting for a level-up.
  DaileActivate& a = Boot(5);
  EXPECT_TRUE(a.child->activeSelf());
}

}  // namespace
}  // namespace cove
