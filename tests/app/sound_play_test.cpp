// The game heard as a new player hears it: the first minutes of a fresh
// game, each moment with its sound at the moment it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

const std::string kIsland = "World/Islands/Island1/Island";
const std::string kShips = "World/Islands/Island1/ScreenUI/PierButton";
const std::string kBuy = "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton";
const std::string kCloseShips = "UI/UpgradeMenu/Pages/Close";
const std::string kSloop = "World/Islands/Island1/Island/Ships/Sloop/Arm/Icon";
const std::string kUpgrades = "World/Islands/Island1/ScreenUI/Upgrades/";

class SoundJourney : public testing::DriverFixture {
 protected:
  SoundJourney() : DriverFixture(9) {}

  struct Heard {
    std::string name;
    double time;
  };
  // The effects played since `mark` (a count of effects played), in order.
  std::vector<Heard> Since(size_t mark) {
    const json s = Ok({{"cmd", "sounds"}});
    const json& played = s["played"];
    const size_t first = s["count"].get<size_t>() - played.size();
    std::vector<Heard> out;
    for (size_t i = mark > first ? mark - first : 0; i < played.size(); ++i) {
      out.push_back({played[i]["name"], played[i]["time"]});
    }
    return out;
  }
  Names NamesSince(size_t mark) {
    Names out;
    for (const Heard& h : Since(mark)) out.push_back(h.name);
    return out;
  }
  // What the player's own acts sounded like since `mark`: the ships raid on
  // their own meanwhile, and their coins and bonuses are left out.
  Names ActsSince(size_t mark) {
    Names out = NamesSince(mark);
    std::erase_if(out, [](const std::string& n) { return n == "coin_caught" || n == "bonus_collected"; });
    return out;
  }
  size_t Mark() { return Ok({{"cmd", "sounds"}})["count"]; }
  double Time() { return Ok({{"cmd", "step"}, {"seconds", 0}})["time"]; }
  int Stage() { return Ok({{"cmd", "get"}, {"path", "UI/Tutorial"}})["fields"]["Tutorial"]["stage"]; }
  static int Count(const Names& names, const std::string& n) {
    return static_cast<int>(std::count(names.begin(), names.end(), n));
  }
  // Full money and experience on the next start.
  void Rich() {
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 5}});
    SetInt("MoneyExponent", 6);
  }
  void FullBar() {
    Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9}});
    SetInt("ExpExponent", 20);
  }
};

TEST_F(SoundJourney, TheFirstMinutesOfANewGameSoundAtEveryMoment) {
  Step(0.5);
  EXPECT_EQ(NamesSince(0), Names{}) << "nothing has happened yet: no window decided at start is heard";
  EXPECT_EQ(Ok({{"cmd", "sounds"}})["music"], "sea");

  // Every tap on the island knocks, at the frame of the tap.
  size_t mark = Mark();
  int taps = 0;
  for (; taps < 200 && Stage() == 0; ++taps) {
    const double before = Time();
    Tap(kIsland);
    const std::vector<Heard> now = Since(Mark() - 1);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].name, "island_tap");
    EXPECT_GT(now[0].time, before);
    EXPECT_LE(now[0].time, before + 1.0 / 60 + 1e-9);
    Step(0.15);
  }
  EXPECT_EQ(NamesSince(mark), Names(static_cast<size_t>(taps), "island_tap"));

  // The first ship: the window opens, the ship is bought, the window closes.
  mark = Mark();
  Tap(kShips);
  Step(0.3);
  Tap(kBuy);  // the tutorial's first purchase closes the window itself
  Step(1);
  EXPECT_EQ(NamesSince(mark), (Names{"window_open", "ship_bought", "window_close"}));

  // Its raids bring back coins, caught with a chime, and sailing through
  // the bonuses on the sea collect them.
  mark = Mark();
  Step(5);
  Tap(kSloop);
  const std::string coin = kSloop + "/Coin";
  auto coinInView = [&] {
    const json c = Ok({{"cmd", "get"}, {"path", coin}});
    if (!c["activeInHierarchy"]) return false;
    const json& r = c["screenRect"];
    const float x = (r[0].get<float>() + r[2].get<float>()) / 2, y = (r[1].get<float>() + r[3].get<float>()) / 2;
    return std::abs(x) < 500 && std::abs(y) < 1100;
  };
  for (int i = 0; i < 600 && !coinInView(); ++i) Step(0.1);
  ASSERT_TRUE(coinInView());
  EXPECT_EQ(NamesSince(mark), Names{"switch"});  // the tap that sent it off
  Tap(coin);
  EXPECT_EQ(NamesSince(mark), (Names{"switch", "coin_caught"}));
  for (int i = 0; i < 120 && Count(NamesSince(mark), "bonus_collected") == 0; ++i) Step(1);
  EXPECT_EQ(Count(NamesSince(mark), "bonus_collected"), 1);

  // A level-up: its fanfare, then each window of the queue opening and closing.
  FullBar();
  Ok({{"cmd", "restart"}});
  Step(1.5);
  mark = Mark();
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.5);
  Tap("UI/WindowQueue/NewShip/Back/Panel/Ok");
  Step(0.5);
  Tap("UI/WindowQueue/UnlockWheel/Back/Panel/Ok");
  Step(0.5);
  EXPECT_EQ(ActsSince(mark), (Names{"level_up", "offline_claimed", "window_close", "window_open", "window_close",
                                     "window_open", "window_close"}));

  // Tapping on and on starts a coin rush, which ends on its own.
  mark = Mark();
  for (int i = 0; i < 30; ++i) {
    Tap(kIsland);
    Step(0.15);
  }
  Names rush = ActsSince(mark);
  EXPECT_EQ(Count(rush, "coin_rush_start"), 1);
  EXPECT_EQ(Count(rush, "coin_rush_end"), 0);
  EXPECT_EQ(Count(rush, "island_tap"), 30);
  mark = Mark();
  Step(11);
  EXPECT_EQ(Count(ActsSince(mark), "coin_rush_end"), 1);

  // An upgrade the money does not reach is refused aloud; one it reaches is bought.
  mark = Mark();
  Tap(kUpgrades + "GlobalSpins");
  EXPECT_EQ(ActsSince(mark), Names{"purchase_refused"});
  Rich();
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  mark = Mark();
  Tap(kUpgrades + "GlobalEarnings");
  // The window opens on the pier the level just opened: its ship, then its first detail.
  Tap(kShips);
  Step(0.3);
  const std::string brig = "UI/UpgradeMenu/Pages/Content/Page2/UpgradeButton";
  Tap(brig);
  Step(0.1);
  Tap(brig);
  Tap(kCloseShips);
  Step(0.3);
  EXPECT_EQ(ActsSince(mark),
            (Names{"upgrade_bought", "window_open", "ship_bought", "detail_bought", "window_close"}));

  // The wheel: a push, a click for each sector passing the arrow, the win.
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(1);
  mark = Mark();
  Tap("World/Islands/Island1/WheelPanel/Spin");
  Step(7);
  Names wheel = ActsSince(mark);
  ASSERT_GE(wheel.size(), 5u);
  EXPECT_EQ(wheel.front(), "wheel_spin");
  EXPECT_EQ(wheel.back(), "wheel_win");
  EXPECT_GE(Count(wheel, "wheel_tick"), 8) << "the wheel turns over twice round";
  EXPECT_EQ(Count(wheel, "wheel_tick"), static_cast<int>(wheel.size()) - 2);
  Tap("World/Islands/Island1/WheelPanel/Close");
  Step(1);

  // The daily reward.
  mark = Mark();
  Tap("UI/DailyActivator/DailyButton");
  Step(0.5);
  Tap("UI/Daily/Panel/Claim");
  Step(0.5);
  Tap("UI/Daily/Close");
  Step(0.5);
  EXPECT_EQ(ActsSince(mark), (Names{"window_open", "daily_claimed", "window_close"}));

  // Back after three hours: the offline reward is offered and claimed.
  Ok({{"cmd", "app"}, {"event", "quit"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3 * 3600}});
  Ok({{"cmd", "restart"}});
  mark = Mark();
  Step(1);
  ASSERT_TRUE(Shown("UI/Offline/Window"));
  Tap("UI/Offline/Window/Panel/Collect");
  Step(0.5);
  EXPECT_EQ(ActsSince(mark), (Names{"window_open", "offline_claimed", "window_close"}));
}

TEST_F(SoundJourney, ABurstOfTapsKnocksOnlyAsOftenAsTheKnockHasVoices) {
  Step(0.5);
  const json r = Ok({{"cmd", "get"}, {"path", kIsland}})["screenRect"];
  const Vec2 at{(r[0].get<float>() + r[2].get<float>()) / 2, (r[1].get<float>() + r[3].get<float>()) / 2};
  const size_t mark = Mark();
  // Thirty taps within one frame, as fingers drumming on a phone give.
  for (int i = 0; i < 30; ++i) {
    session->scene().PointerDown(at);
    session->scene().PointerUp(at);
  }
  Step(1.0 / 60);
  EXPECT_EQ(NamesSince(mark), Names(3, "island_tap"));
  // Once they have sounded, the next tap is heard again.
  Step(0.2);
  Tap(kIsland);
  EXPECT_EQ(NamesSince(mark), Names(4, "island_tap"));
}

TEST_F(SoundJourney, ANewIslandIsAnnouncedWithAHornCall) {
  Step(0.5);
  SetInt("Level", 24);
  SetInt("tutorial_stage", 6);
  FullBar();
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  const size_t mark = Mark();
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.5);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewIsland/Back"));
  const Names heard = ActsSince(mark);
  EXPECT_EQ(heard, (Names{"level_up", "offline_claimed", "window_close", "new_island"}));
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// The voyage's question rings the ship's bell, not a window's swish; a
// cancel closes it as any window; the voyage sets sail with its fanfare.
TEST_F(SoundJourney, TheVoyageAsksWithTheShipsBellAndSetsSailWithAFanfare) {
  SaveGameAt(100, kTutorialsOver);
  SetInt("QuestOpened", 1);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  const std::string offer = "World/Islands/Island5/Voyage";
  DragUpUntilOnScreen(offer);
  size_t mark = Mark();
  Tap(offer);
  Step(0.5);
  EXPECT_EQ(ActsSince(mark), (Names{"voyage_ask"}));
  mark = Mark();
  Tap("UI/Voyage/Confirm/Panel/Cancel");
  Step(0.5);
  EXPECT_EQ(ActsSince(mark), (Names{"window_close"}));
  Tap(offer);
  Step(0.5);
  mark = Mark();
  Tap("UI/Voyage/Confirm/Panel/Sail");
  Step(0.5);
  const Names heard = ActsSince(mark);
  EXPECT_EQ(Count(heard, "new_voyage"), 1) << ::testing::PrintToString(heard);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 1);
}

// Every act of the player answers with a sound.
TEST_F(SoundJourney, EveryActOfThePlayerIsHeard) {
  SaveGameAt(12, kTutorialsOver);
  SetInt("QuestOpened", 1);
  SetInt("QuestLevel", 2);  // reach level 8: claimable at 12
  SetInt("Sloop_shipExist", 1);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
  SetInt("ExpExponent", 30);
  Ok({{"cmd", "restart"}});
  Step(2.5);
  if (Shown("UI/Offline/Window/Panel/Collect")) Tap("UI/Offline/Window/Panel/Collect");
  Step(1);
  struct Act {
    const char* what;
    std::string tap;
    double wait;
  } acts[] = {
      {"a ship sent raiding", kSloop, 0.1},
      {"the wheel opened", "World/Islands/Island1/WheelControl/WheelButton", 1},
      {"the wheel closed", "World/Islands/Island1/WheelPanel/Close", 1},
      {"a quest claimed", "UI/Quests/Claim", 0.2},
      {"the world list opened", "UI/WorldPanel/Button", 0.5},
      {"the map", "UI/WorldPanel/Button/Map", 2},
      {"back from the map", "UI/WorldPanel/Button/Map", 2},
      {"the level-up", "World/Islands/Island1/Progress/LevelScreen/LevelUp", 3},
      {"the level reward collected", "UI/WindowQueue/LevelUp/Back/Panel/Collect", 0.2},
  };
  for (const Act& a : acts) {
    const size_t mark = Mark();
    const json tapped = Do({{"cmd", "tap"}, {"path", a.tap}});
    ASSERT_TRUE(tapped.value("ok", false)) << a.what << ": " << tapped.dump();
    Step(0.05);
    const Names heard = ActsSince(mark);
    EXPECT_FALSE(heard.empty()) << a.what << " is silent";
    Step(a.wait);
  }
}

}  // namespace
}  // namespace cove
