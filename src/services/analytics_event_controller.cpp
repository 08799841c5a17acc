// Gameplay events to analytics events.
#include "services/analytics_event_controller.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

namespace {

// Bus events enter through handlers, which unpack loosely typed arguments, add the island's
// current level where the event carries it, and pass typed values to a matching Log method. That
// method fixes the event name and parameter order, and all of them end in Log, which hands the
// event to the scene's analytics service. Awake finds the island and activates the service, and
// Start connects the handlers. The value to sum is 1 for events worth counting and 0 for
// purchases, upgrades and automatic raids.
const std::string kUnknown = "Unknown";

// Arguments with a default here may be left out by a sender; those without
// one (the opening level of "CoinRush", the ship of "ShipClicked") may not.
std::string StringAt(const EventArgs& args, size_t i, const std::string& fallback) {
  // A null pointer means there is no usable argument at this position, so the caller's fallback
  // stands in for it.
  const auto* v = OptionalArgAt<std::string>(args, i);
  return v ? *v : fallback;
}

int32_t IntAt(const EventArgs& args, size_t i, int32_t fallback) {
  const auto* v = OptionalArgAt<int32_t>(args, i);
  return v ? *v : fallback;
}

bool BoolAt(const EventArgs& args, size_t i, bool fallback) {
  const auto* v = OptionalArgAt<bool>(args, i);
  return v ? *v : fallback;
}

}  // namespace

// Each bound is exclusive, so an opening level equal to a bound belongs to the next island: 9
// gives 1, 10 gives 2, 35 gives 3, and 60 or more gives 4. The tests must stay in rising order,
// since the first match wins.
int32_t CoinRushIslandNumber(int32_t openingLevel) {
  if (openingLevel < 10) return 1;
  if (openingLevel < 35) return 2;
  if (openingLevel < 60) return 3;
  return 4;
}

double MoneyAsDouble(const BigDigit& money) {
  // The cutoff looks at the exponent alone: 2 at exponent 308 would be 2e308, past the largest
  // double of about 1.8e308, and would become infinity. Even 1 at exponent 308, which would still
  // fit, is reported as the maximum.
  if (money.Exponent() >= 308) return std::numeric_limits<double>::max();
  // A mantissa of 2.5 with exponent 3 gives 1000 * 2.5 = 2500.
  return std::pow(10.0, static_cast<double>(money.Exponent())) * money.Mantissa();
}

void AnalyticsEventController::Awake() {
  // Set before the service check, so the level and money are available to the handlers even if
  // Awake returns early.
  island = &Island::Instance(scene());
  AnalyticsService* service = scene().analytics();
  if (!service) return;
  service->Init();
  // ActivateApp is reached by one path only: directly when the service is ready straight after
  // Init, otherwise from the callback given to the second Init.
  if (service->IsInitialized()) {
    service->ActivateApp();
  } else {
    // The service outlives every scene, so the handler holds it, not us.
    service->Init([service] { service->ActivateApp(); });
  }
}

// Binds each event name to its handler on this component. A new analytics event needs a line here
// as well as its handler and Log method, or it never reaches the service.
void AnalyticsEventController::Start() {
  Scene& s = scene();
  using C = AnalyticsEventController;
  EventManager::Subscribe(s, EventNames::kShipBought, this, &C::ShipBought);
  EventManager::Subscribe(s, EventNames::kShipUpgraded, this, &C::ShipUpgraded);
  EventManager::Subscribe(s, EventNames::kShipGoToRaid, this, &C::ShipGoToRaid);
  EventManager::Subscribe(s, EventNames::kLevelUp, this, &C::LevelUp);
  EventManager::Subscribe(s, EventNames::kDailyBonusCollected, this, &C::DailyBonusCollected);
  EventManager::Subscribe(s, EventNames::kWheelSpinned, this, &C::WheelSpinned);
  EventManager::Subscribe(s, EventNames::kUpgradeBought, this, &C::UpgradeBought);
  EventManager::Subscribe(s, EventNames::kBonusCollected, this, &C::BonusCollected);
  EventManager::Subscribe(s, EventNames::kCoinRush, this, &C::CoinRush);
  EventManager::Subscribe(s, EventNames::kWorldOpened, this, &C::WorldOpened);
  EventManager::Subscribe(s, EventNames::kRankingsOpened, this, &C::RankingsOpened);
  EventManager::Subscribe(s, EventNames::kShipClicked, this, &C::ShipClicked);
  EventManager::Subscribe(s, EventNames::kNewVoyage, this, &C::NewVoyage);
}

// Gives 0 while no island has been found, so a handler called before Awake still logs instead of
// dereferencing null.
int32_t AnalyticsEventController::Level() const { return island ? island->Level() : 0; }

void AnalyticsEventController::Log(const std::string& name, float valToSum, AnalyticsParameters parameters) {
  // The service is looked up for each event; in a scene without one the event is silently dropped.
  if (AnalyticsService* service = scene().analytics()) service->LogAppEvent(name, valToSum, parameters);
}

// Handlers.

void AnalyticsEventController::ShipBought(const EventArgs& args) {
  LogShipBoughtEvent(StringAt(args, 0, kUnknown), Level(), 0.0f);
}

void AnalyticsEventController::ShipUpgraded(const EventArgs& args) {
  // Argument 1 is the ship's own level, not the island's. Both are int32_t, so swapping them would
  // compile and mislabel the data.
  LogShipUpgradedEvent(StringAt(args, 0, kUnknown), Level(), IntAt(args, 1, 0), 0.0f);
}

void AnalyticsEventController::ShipGoToRaid(const EventArgs& args) {
  // A missing flag counts as automatic. A ship name alone logs AutoRaid true with value 0, while a
  // name plus false logs value 1, so the summed value counts manual raids.
  const bool autoRaid = BoolAt(args, 1, true);
  LogShipGoToRaidEvent(StringAt(args, 0, kUnknown), autoRaid, autoRaid ? 0.0f : 1.0f);
}

void AnalyticsEventController::LevelUp(const EventArgs&) {
  // Level and money are read from the island when the event arrives; the event's own arguments are
  // ignored.
  LogLevelUpEvent(Level(), island ? island->Money() : BigDigit::zero, 1.0f);
}

void AnalyticsEventController::DailyBonusCollected(const EventArgs& args) {
  LogDailyBonusCollectedEvent(IntAt(args, 0, 0), Level(), 1.0f);
}

void AnalyticsEventController::WheelSpinned(const EventArgs& args) {
  LogWheelSpinnedEvent(Level(), StringAt(args, 0, kUnknown), IntAt(args, 1, 0), 1.0f);
}

void AnalyticsEventController::UpgradeBought(const EventArgs& args) {
  // The sender's order is upgrade name, upgrade level, island number; the island's level goes
  // first in the call.
  LogUpgradeBoughtEvent(Level(), StringAt(args, 0, kUnknown), IntAt(args, 1, 0), IntAt(args, 2, 0), 0.0f);
}

void AnalyticsEventController::BonusCollected(const EventArgs& args) {
  LogBonusCollectedEvent(Level(), StringAt(args, 0, kUnknown), StringAt(args, 1, kUnknown), 1.0f);
}

void AnalyticsEventController::CoinRush(const EventArgs& args) {
  // Without an opening level no island can be worked out, so the event is dropped rather than
  // logged under a wrong one.
  const auto* openingLevel = ArgAt<int32_t>(args, 0);
  if (!openingLevel) return;
  LogCoinRushEvent(Level(), CoinRushIslandNumber(*openingLevel), 1.0f);
}

void AnalyticsEventController::WorldOpened(const EventArgs&) { LogWorldOpenedEvent(Level(), 1.0f); }

void AnalyticsEventController::RankingsOpened(const EventArgs&) { LogRankingsOpenedEvent(Level(), 1.0f); }

// Sent after the wipe: the level the voyage reached comes with the event.
void AnalyticsEventController::NewVoyage(const EventArgs& args) { LogNewVoyageEvent(IntAt(args, 0, 0), 1.0f); }

void AnalyticsEventController::ShipClicked(const EventArgs& args) {
  // A click without a ship name is skipped, not logged as "Unknown".
  const auto* shipName = ArgAt<std::string>(args, 0);
  if (!shipName) return;
  LogShipClickedEvent(*shipName, 1.0f);
}

// Logging.

void AnalyticsEventController::LogShipBoughtEvent(const std::string& shipName, int32_t level, float valToSum) {
  Log("ShipBought", valToSum, {{"ShipName", shipName}, {"Level", level}});
}

void AnalyticsEventController::LogShipUpgradedEvent(const std::string& shipName, int32_t level,
                                                    int32_t shipLevel, float valToSum) {
  Log("ShipUpgraded", valToSum, {{"ShipName", shipName}, {"ShipLevel", shipLevel}, {"Level", level}});
}

void AnalyticsEventController::LogShipGoToRaidEvent(const std::string& shipName, bool autoRaid, float valToSum) {
  // The service knows this event as "Raid", unlike the bus event's name, and it carries no level.
  Log("Raid", valToSum, {{"ShipName", shipName}, {"AutoRaid", autoRaid}});
}

void AnalyticsEventController::LogLevelUpEvent(int32_t level, const BigDigit& curMoney, float valToSum) {
  Log("LevelUp", valToSum, {{"Level", level}, {"CurMoney", MoneyAsDouble(curMoney)}});
}

void AnalyticsEventController::LogDailyBonusCollectedEvent(int32_t bonusDay, int32_t level, float valToSum) {
  Log("DailyBonusCollected", valToSum, {{"BonusDay", bonusDay}, {"Level", level}});
}

void AnalyticsEventController::LogWheelSpinnedEvent(int32_t level, const std::string& wheelName,
                                                    int32_t sectorNumber, float valToSum) {
  Log("WheelSpinned", valToSum, {{"WheelName", wheelName}, {"Sector", sectorNumber}, {"Level", level}});
}

void AnalyticsEventController::LogUpgradeBoughtEvent(int32_t level, const std::string& modifierName,
                                                     int32_t modifierLevel, int32_t islandNumber,
                                                     float valToSum) {
  Log("UpgradeBought", valToSum,
      {{"UpgradeName", modifierName},
       {"UpgradeLevel", modifierLevel},
       {"IslandNumber", islandNumber},
       {"Level", level}});
}

void AnalyticsEventController::LogBonusCollectedEvent(int32_t level, const std::string& shipName,
                                                      const std::string& bonusName, float valToSum) {
  Log("BonusCollected", valToSum, {{"BonusName", bonusName}, {"ShipName", shipName}, {"Level", level}});
}

void AnalyticsEventController::LogCoinRushEvent(int32_t level, int32_t islandNumber, float valToSum) {
  // This key begins with a small i, unlike "IslandNumber" in "UpgradeBought"; changing its case
  // would change the wire format.
  Log("CoinRush", valToSum, {{"islandNumber", islandNumber}, {"Level", level}});
}

void AnalyticsEventController::LogWorldOpenedEvent(int32_t level, float valToSum) {
  Log("WorldOpened", valToSum, {{"Level", level}});
}

void AnalyticsEventController::LogRankingsOpenedEvent(int32_t level, float valToSum) {
  Log("RankingsOpened", valToSum, {{"Level", level}});
}

void AnalyticsEventController::LogNewVoyageEvent(int32_t levelReached, float valToSum) {
  // The "Level" key here holds the level passed in with the event, not the island's current one.
  Log("NewVoyage", valToSum, {{"Level", levelReached}});
}

void AnalyticsEventController::LogShipClickedEvent(const std::string& shipName, float valToSum) {
  Log("ShipClicked", valToSum, {{"ShipName", shipName}});
}

}  // namespace cove
