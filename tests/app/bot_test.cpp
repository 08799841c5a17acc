// The bot plays as a finger can: every press it makes is one the driver's
// "tap" accepts, and what it cannot reach it does not do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot.h"
#include "app/driver.h"
#include "app/game_session.h"
#include "core/island.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "support/saved_game.h"

namespace cove {
namespace {

SessionOptions BotSession(uint64_t seed) {
  SessionOptions o;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = seed;
  o.clockStart = *ParseTimestamp("03/07/2026 12:00:00");
  return o;
}

// Plays the bot for `seconds` of game time, its finger given.
void Play(GameSession& session, Bot& bot, double seconds) {
  constexpr double kDt = 1.0 / 60;
  double t = 0, next = 0;
  while (t < seconds) {
    session.Step(kDt);
    t += kDt;
    if (t >= next) {
      bot.Act(session.scene());
      next += Bot::kRoundSeconds;
    }
  }
}

// The driver's own "tap", by path, wherever the path names the very object;
// and the driver's own check at the start of every drag. What either refuses
// is kept.
void DriversFinger(Bot& bot, Driver& driver, std::vector<std::string>& refusals) {
  bot.finger = [&](Scene& scene, GameObject& o) {
    const std::string path = o.Path();
    if (scene.Find(path) != &o) {
      // A path two objects share (a ship's copies): the same check, on the object itself.
      const PressCheck c = CheckPress(scene, o);
      if (!c.ok()) refusals.push_back(PressRefusalText(c, path));
      return c.ok() && PressIfAPlayerCould(scene, o);
    }
    const nlohmann::json answer = driver.Handle(nlohmann::json{{"cmd", "tap"}, {"path", path}}.dump());
    if (!answer["ok"].get<bool>()) refusals.push_back(answer["error"].get<std::string>());
    return answer["ok"].get<bool>();
  };
  bot.dragFinger = [&](Scene& scene, Vec2 from) {
    const PressCheck c = CheckDragStart(scene, from);
    if (!c.ok()) refusals.push_back(DragRefusalText(c));
    return c.ok();
  };
}

TEST(HonestBot, EveryPressAndDragInTenMinutesIsOneTheDriverAccepts) {
  GameSession session(BotSession(3));
  Driver driver(session);
  Bot bot;
  std::vector<std::string> refusals;
  int purchases = 0;
  bot.onPurchase = [&](const Purchase&) { ++purchases; };
  DriversFinger(bot, driver, refusals);
  Play(session, bot, 600);
  EXPECT_TRUE(refusals.empty()) << refusals.size() << " refused, the first: " << refusals.front();
  EXPECT_EQ(bot.refused(), 0);
  EXPECT_EQ(bot.dragsRefused(), 0);
  // And it played: tapped, swiped, bought and levelled up through the screen alone.
  EXPECT_GT(bot.presses(), 1000);
  EXPECT_GT(bot.swipes(), 0);
  EXPECT_GT(purchases, 10);
  EXPECT_GE(Island::Instance(session.scene()).Level(), 5);
}

// The ship window opens on one page; the bot swipes to another and buys
// there: a page's buy button pressed after a swipe, and paid.
TEST(HonestBot, BuysOnAPageItSwipedTo) {
  GameSession session(BotSession(1));
  Bot bot;
  bool swiped = false, pageBuy = false;
  std::vector<std::string> onSwipedPages;
  bot.finger = [&](Scene& scene, GameObject& o) {
    const std::string path = o.Path();
    if (path.find("/ScreenUI/PierButton") != std::string::npos) swiped = false;  // the window opens anew
    pageBuy = swiped && path.find("UpgradeMenu/Pages/Content/Page") != std::string::npos;
    return PressIfAPlayerCould(scene, o);
  };
  bot.dragFinger = [&](Scene& scene, Vec2 from) {
    swiped = true;
    return CheckDragStart(scene, from).ok();
  };
  bot.onPurchase = [&](const Purchase& p) {
    if (pageBuy) onSwipedPages.push_back(p.Name());
  };
  for (int i = 0; i < 20 && onSwipedPages.empty(); ++i) Play(session, bot, 60);
  ASSERT_FALSE(onSwipedPages.empty()) << "no purchase after a swipe in 20 minutes (" << bot.swipes() << " swipes)";
  EXPECT_EQ(bot.dragsRefused(), 0);
}

// Asked to, the bot goes up past the last island to the new voyage's offer,
// as a finger drags the view, sails, and plays on from level 1.
TEST(HonestBot, SailsANewVoyageFromTheOfferPastTheLastIsland) {
  GameSession session(BotSession(2));
  Preferences& prefs = session.prefs();
  testing::SaveGameWithTutorialsOverAt(prefs, 100);
  session.Restart(false);
  Driver driver(session);
  Bot bot;
  std::vector<std::string> refusals;
  DriversFinger(bot, driver, refusals);
  // Not asked to, it stays on its voyage.
  Play(session, bot, 30);
  EXPECT_EQ(bot.voyagesStarted(), 0);
  EXPECT_GE(Island::Instance(session.scene()).Level(), 100);
  bot.sailOn = true;
  for (int i = 0; i < 12 && bot.voyagesStarted() == 0; ++i) Play(session, bot, 10);
  ASSERT_EQ(bot.voyagesStarted(), 1) << bot.drags() << " drags";
  EXPECT_GT(bot.drags(), 0) << "the offer is off the screen at the start: the view was dragged";
  Play(session, bot, 30);
  EXPECT_LT(Island::Instance(session.scene()).Level(), 10);
  EXPECT_FLOAT_EQ(session.prefs().GetFloat("Renown", 1), 2.5f);
  EXPECT_TRUE(refusals.empty()) << refusals.size() << " refused, the first: " << refusals.front();
}

TEST(HonestBot, ProfilesSetThePaceAndTheDay) {
  struct Case {
    const char* name;
    double taps, session, perDay;
    bool ships;
  };
  for (const Case& c : {Case{"active", 4, 20, 24, true}, Case{"casual", 1, 10, 4, true},
                        Case{"idle", 0, 5, 2, false}}) {
    SCOPED_TRACE(c.name);
    const auto p = ProfileNamed(c.name);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->tapsPerSecond, c.taps);
    EXPECT_EQ(p->sessionMinutes, c.session);
    EXPECT_DOUBLE_EQ(p->sessionsPerDay(), c.perDay);
    EXPECT_EQ(p->shipTaps, c.ships);
  }
  EXPECT_FALSE(ProfileNamed("speedy"));
}

TEST(HonestBot, AnIdlePlayerTapsNeitherTheIslandNorShipsButStillBuys) {
  GameSession session(BotSession(1));
  Bot bot(*ProfileNamed("idle"));
  int purchases = 0;
  bot.onPurchase = [&](const Purchase&) { ++purchases; };
  Play(session, bot, 300);
  // The island pays on its own rhythm: enough for the first ship within minutes.
  EXPECT_GE(purchases, 1);
  EXPECT_LT(bot.presses(), 200);
}

TEST(HonestBot, NothingIsPressedUnderAnOpenWindow) {
  GameSession session(BotSession(2));
  Bot bot;
  Play(session, bot, 60);
  // The settings window is one the bot never opens: with it over the game,
  // no finger reaches the island, so the bot presses nothing at all.
  Driver driver(session);
  ASSERT_TRUE(driver.Handle(R"({"cmd":"tap","path":"UI/Settings"})")["ok"].get<bool>());
  const long long before = bot.presses();
  const Island& island = Island::Instance(session.scene());
  const int32_t level = island.Level();
  Play(session, bot, 30);
  EXPECT_EQ(bot.presses(), before);
  EXPECT_EQ(bot.refused(), 0);
  EXPECT_EQ(Island::Instance(session.scene()).Level(), level);
}

}  // namespace
}  // namespace cove
