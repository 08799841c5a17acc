// AnalyticsEventController: turns gameplay events of the bus into named app
// events of the analytics service, each with its value to sum and its
// parameters in a fixed order. Names and parameter names are the wire format.
#pragma once

#include <cstdint>
#include <string>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "engine/analytics_service.h"
#include "engine/component.h"

namespace cove {

class Island;

// The island a coin rush happened on, from that island's opening level.
int32_t CoinRushIslandNumber(int32_t openingLevel);
// Money as one double; beyond the double range it is the largest finite double.
double MoneyAsDouble(const BigDigit& money);

class AnalyticsEventController : public Component {
 public:
  COVE_COMPONENT(AnalyticsEventController)

  // Bus handlers; missing arguments take the defaults of the event table.
  void ShipBought(const EventArgs& args);
  void ShipUpgraded(const EventArgs& args);
  void ShipGoToRaid(const EventArgs& args);
  void LevelUp(const EventArgs& args);
  void DailyBonusCollected(const EventArgs& args);
  void WheelSpinned(const EventArgs& args);
  void UpgradeBought(const EventArgs& args);
  void BonusCollected(const EventArgs& args);
  void CoinRush(const EventArgs& args);
  void WorldOpened(const EventArgs& args);
  void RankingsOpened(const EventArgs& args);
  void ShipClicked(const EventArgs& args);
  void NewVoyage(const EventArgs& args);

  void LogShipBoughtEvent(const std::string& shipName, int32_t level, float valToSum);
  void LogShipUpgradedEvent(const std::string& shipName, int32_t level, int32_t shipLevel, float valToSum);
  void LogShipGoToRaidEvent(const std::string& shipName, bool autoRaid, float valToSum);
  void LogLevelUpEvent(int32_t level, const BigDigit& curMoney, float valToSum);
  void LogDailyBonusCollectedEvent(int32_t bonusDay, int32_t level, float valToSum);
  void LogWheelSpinnedEvent(int32_t level, const std::string& wheelName, int32_t sectorNumber, float valToSum);
  void LogUpgradeBoughtEvent(int32_t level, const std::string& modifierName, int32_t modifierLevel,
                             int32_t islandNumber, float valToSum);
  void LogBonusCollectedEvent(int32_t level, const std::string& shipName, const std::string& bonusName,
                              float valToSum);
  void LogCoinRushEvent(int32_t level, int32_t islandNumber, float valToSum);
  void LogWorldOpenedEvent(int32_t level, float valToSum);
  void LogRankingsOpenedEvent(int32_t level, float valToSum);
  void LogNewVoyageEvent(int32_t levelReached, float valToSum);
  void LogShipClickedEvent(const std::string& shipName, float valToSum);

  void Awake() override;
  void Start() override;

 private:
  void Log(const std::string& name, float valToSum, AnalyticsParameters parameters);
  int32_t Level() const;

  Island* island = nullptr;
};

}  // namespace cove
