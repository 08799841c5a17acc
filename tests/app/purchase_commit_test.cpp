// A purchase on the shipped scene is one commit of the store, paying and
// recording together, and its events go out only after that commit: a kill
// at any commit point keeps both halves or neither, and no listener sees the
// price paid before the thing bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "core/event_manager.h"
#include "core/island.h"
#include "engine/memory_preferences.h"
#include "support/watched_preferences.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {
namespace {

using testing::PrefWrite;
using testing::WatchedPreferences;

// Buys ships, ship details and global upgrades in a running session and checks how each purchase
// reaches the store and the event listeners. The session keeps its prefs in memory behind a
// wrapper that hands a commit's writes to the fixture, which records them only while Watch runs an
// action. The tests find piers and buttons in the live scene by name, buy through them, and
// compare the recorded keys, the money, or what MoneyWatcher noted. Money and marks are granted
// before recording or subscribing starts, so that the set-up is not counted as a purchase.
class Purchases : public ::testing::Test {
 protected:
  Purchases() {
    SessionOptions o;
    o.memoryStore = true;
    o.fakeClock = true;
    o.seed = 5;
    o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
    o.wrapStore = [this](std::unique_ptr<Preferences> inner) -> std::unique_ptr<Preferences> {
      WatchedPreferences::Watcher w;
      w.begins = [this](const std::vector<PrefWrite>& writes) {
        if (watching) commits.push_back(writes);
      };
      return std::make_unique<WatchedPreferences>(std::move(inner), w);
    };
    session = std::make_unique<GameSession>(o);
    session->Start();
    for (int i = 0; i < 10; ++i) session->Step(1.0 / 60.0);
  }

  template <class T>
  std::vector<T*> Components() {
    std::vector<T*> found;
    session->scene().ForEachObject([&](GameObject& o) {
      if (auto* c = o.GetComponent<T>()) found.push_back(c);
    });
    return found;
  }
  PierManager& Pier(const std::string& name) {
    for (PierManager* p : Components<PierManager>()) {
      if (p->shipName == name) return *p;
    }
    throw std::runtime_error("no pier " + name);
  }
  GlobalUpgradeButton& Upgrade(const std::string& key) {
    for (GlobalUpgradeButton* b : Components<GlobalUpgradeButton>()) {
      if (b->Key() == key) return *b;
    }
    throw std::runtime_error("no upgrade " + key);
  }
  void Rich() { Island::Instance(session->scene()).ChangeMoney(BigDigit(1, 30)); }

  // The commits made while `act` runs.
  std::vector<std::vector<PrefWrite>> Watch(const std::function<void()>& act) {
    // Clearing first lets one test call this several times and get only the commits of the latest
    // action.
    commits.clear();
    watching = true;
    act();
    watching = false;
    return commits;
  }

  static bool Writes(const std::vector<PrefWrite>& commit, const std::string& key) {
    return std::any_of(commit.begin(), commit.end(), [&](const PrefWrite& w) { return w.key == key; });
  }

  std::unique_ptr<GameSession> session;
  bool watching = false;
  std::vector<std::vector<PrefWrite>> commits;
};

// What a listener of "ChangeMoney" sees of a pier while it runs.
class MoneyWatcher : public Component {
 public:
  COVE_COMPONENT(MoneyWatcher)
  PierManager* pier = nullptr;
  // Each event heard adds one entry to both lists, so their length is also the number of events.
  // The pier has to be set before the first event, as OnMoney uses it unchecked.
  std::vector<int32_t> shipLevels;
  std::vector<bool> bought;
  void OnMoney(const EventArgs&) {
    bought.push_back(pier->shipExist());
    shipLevels.push_back(pier->ShipLevel());
  }
};

TEST_F(Purchases, EachKindIsOneCommitHoldingThePriceAndWhatItBought) {
  Rich();
  struct Case {
    const char* what;
    std::function<void()> buy;
    std::string recorded;  // a key the purchase must write beside the money
  };
  PierManager& sloop = Pier("Sloop");
  PierManager& pearl = Pier("BlackPearl");
  GlobalUpgradeButton& speed = Upgrade("GlobalSpeed1");
  ASSERT_TRUE(pearl.black);
  // The black ship is paid for with a mark, not money. Granting it here, outside Watch, keeps its
  // own write out of the counted commits.
  ASSERT_TRUE(pearl.ChangeBlackMark(1));
  // The order matters: the same call on the sloop buys the ship the first time and its first
  // detail the second time.
  const std::vector<Case> cases = {
      {"the ship", [&] { sloop.Upgrade(); }, "Sloop_shipExist"},
      {"a detail", [&] { sloop.Upgrade(); }, "Sloop_" + sloop.details[0].name},
      {"a global upgrade", [&] { speed.Upgrade(speed); }, "GlobalSpeed1_level"},
      {"the black ship", [&] { pearl.Upgrade(); }, "BlackPearl_shipExist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto made = Watch(c.buy);
    // This has to stop the test on failure, because the checks below read made[0].
    ASSERT_EQ(made.size(), 1u) << "a kill between two commits keeps one half";
    EXPECT_TRUE(Writes(made[0], c.recorded));
    if (std::string(c.what) == "the black ship") {
      EXPECT_TRUE(Writes(made[0], "BlackPearl_blackMark"));
    } else {
      EXPECT_TRUE(Writes(made[0], "MoneyMantissa"));
    }
  }
}

TEST_F(Purchases, ARefusedPurchaseWritesNothing) {
  PierManager& sloop = Pier("Sloop");
  // Rich is not called here, so the money of a fresh game has to fall short of the ship's price.
  EXPECT_TRUE(Watch([&] { sloop.Upgrade(); }).empty());
  EXPECT_FALSE(sloop.shipExist());
}

TEST_F(Purchases, ListenersSeeTheWholePurchase) {
  Rich();
  PierManager& sloop = Pier("Sloop");
  auto& watcher = session->scene().CreateObject("watcher").AddComponent<MoneyWatcher>();
  watcher.pier = &sloop;
  // Subscribing after Rich keeps the grant out of the lists; heard, it would add a third entry,
  // taken before the ship was bought.
  EventManager::Subscribe(session->scene(), EventNames::kChangeMoney, &watcher, &MoneyWatcher::OnMoney);
  sloop.Upgrade();
  sloop.Upgrade();
  EXPECT_EQ(watcher.bought, (std::vector<bool>{true, true}));
  // The ship itself is level 1 and its first detail makes 2. An event sent before the purchase was
  // recorded would show 0 or 1 instead.
  EXPECT_EQ(watcher.shipLevels, (std::vector<int32_t>{1, 2}));
}

TEST_F(Purchases, ABodyThatThrowsLeavesMoneyAndStoreAsTheyWereAndSendsNothing) {
  Rich();
  Island& island = Island::Instance(session->scene());
  const BigDigit before = island.Money();
  const float savedBefore = session->prefs().GetFloat("MoneyMantissa");
  auto& watcher = session->scene().CreateObject("watcher").AddComponent<MoneyWatcher>();
  watcher.pier = &Pier("Sloop");
  EventManager::Subscribe(session->scene(), EventNames::kChangeMoney, &watcher, &MoneyWatcher::OnMoney);
  EXPECT_THROW(island.Command([&] {
    island.ChangeMoney(-BigDigit(1, 3));
    throw std::runtime_error("the store stopped");
  }),
               std::runtime_error);
  EXPECT_EQ(island.Money(), before);
  EXPECT_EQ(session->prefs().GetFloat("MoneyMantissa"), savedBefore);
  EXPECT_TRUE(watcher.bought.empty());
  // And the bus is free again: the next change is heard at once.
  island.ChangeMoney(BigDigit(1));
  // One entry proves two things: the event of the failed command was dropped, not delivered late
  // (that would make two), and later events are no longer held back (that would make none).
  EXPECT_EQ(watcher.bought.size(), 1u);
}

}  // namespace
}  // namespace cove
