// Every event of the game's bus, in one place, under the names senders and
// receivers have always used. The bus takes an EventName, which only this
// list can make, so an event whose name is misspelt does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cove {

class EventName {
 public:
  constexpr std::string_view text() const { return text_; }
  // Its place in EventNames::kAll; the bus keeps its channels by it.
  constexpr size_t index() const { return index_; }
  friend constexpr bool operator==(const EventName& a, const EventName& b) { return a.index_ == b.index_; }

 private:
  friend struct EventNames;
  constexpr EventName(size_t index, std::string_view text) : index_(index), text_(text) {}

  size_t index_;
  std::string_view text_;
};

struct EventNames {
  // Sent by the store.
  static constexpr EventName kAddExp{0, "AddExp"};          // none
  static constexpr EventName kChangeMoney{1, "ChangeMoney"};  // none
  static constexpr EventName kLevelUp{2, "LevelUp"};        // none

  // Sent by the fleet, the piers and the global upgrades.
  static constexpr EventName kBonusCollected{3, "BonusCollected"};  // ship name, bonus kind
  static constexpr EventName kCoinRush{4, "CoinRush"};              // the island's opening level (int)
  static constexpr EventName kShipBought{5, "ShipBought"};          // ship name
  static constexpr EventName kShipClicked{6, "ShipClicked"};        // ship name
  static constexpr EventName kShipGoToRaid{7, "ShipGoToRaid"};      // ship name, started by the island (bool)
  static constexpr EventName kShipUpgraded{8, "ShipUpgraded"};      // ship name, ship level (int)
  static constexpr EventName kUpgradeBought{9, "UpgradeBought"};    // modifier name, level, island number
  static constexpr EventName kOpenShipUpgradeMenu{10, "OpenShipUpgradeMenu"};  // the island's piers

  // Sent by the rewards.
  static constexpr EventName kAddLifebuoy{11, "AddLifebuoy"};                  // none
  static constexpr EventName kDailyBonusCollected{12, "DailyBonusCollected"};  // days claimed in a row
  static constexpr EventName kUpgradeWheel{13, "UpgradeWheel"};                // factor (float), the wheel's opener
  static constexpr EventName kWheelSpinned{14, "WheelSpinned"};                // wheel name, sector index

  // Sent by the world.
  static constexpr EventName kSnapScrolling{15, "SnapScrolling"};  // page index
  static constexpr EventName kWorldOpened{16, "WorldOpened"};      // none

  // Sent by the new voyage, once its wipe is done.
  static constexpr EventName kNewVoyage{19, "NewVoyage"};  // level reached (int)

  // Listened to, never sent.
  static constexpr EventName kAddMoneyPulse{17, "AddMoneyPulse"};
  static constexpr EventName kRankingsOpened{18, "RankingsOpened"};

  static constexpr std::array kAll{kAddExp,       kChangeMoney,         kLevelUp,       kBonusCollected,
                                   kCoinRush,     kShipBought,          kShipClicked,   kShipGoToRaid,
                                   kShipUpgraded, kUpgradeBought,       kOpenShipUpgradeMenu,
                                   kAddLifebuoy,  kDailyBonusCollected, kUpgradeWheel,  kWheelSpinned,
                                   kSnapScrolling, kWorldOpened,        kAddMoneyPulse, kRankingsOpened,
                                   kNewVoyage};
  static constexpr size_t kCount = kAll.size();
};

namespace detail {
// Each name sits at its own index, and no two names share a text.
consteval bool EventListIsSound() {
  for (size_t i = 0; i < EventNames::kCount; ++i) {
    if (EventNames::kAll[i].index() != i) return false;
    for (size_t j = 0; j < i; ++j) {
      if (EventNames::kAll[i].text() == EventNames::kAll[j].text()) return false;
    }
  }
  return true;
}
static_assert(EventListIsSound());
}  // namespace detail

}  // namespace cove
