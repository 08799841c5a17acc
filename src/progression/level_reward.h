// LevelReward: the level reward label. Shows what a level pays from the
// opened islands' tap rewards, and how many levels remain until the next
// ship; a button adds the shown amount to the player's money.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class IslandController;
class PiersUpgrade;
class Text;

// The level the reward's growth restarts from: the reward grows with the
// level inside each block of levels (IslandLevels::RewardBlock): 0 up to 25,
// 25 up to 50, 50 above.
int32_t LevelRewardBase(int32_t level);

// Sum over the islands opened at `level` of Reward x (level - base) x factor.
BigDigit OpenedIslandsReward(const std::vector<Ref<IslandController>>& islands, int32_t level,
                             float factor);

class LevelReward : public Component {
 public:
  COVE_COMPONENT(LevelReward)

  // The count when no pier beyond the current level sells a ship.
  static constexpr int32_t kNoShip = 999;

  // Scene configuration.
  std::vector<Ref<PiersUpgrade>> piersList;
  std::vector<Ref<IslandController>> islandsList;
  Ref<Text> levelsToShipsText;
  std::string oneLevelToShip;
  std::string someLevelsToShip;
  std::string noLevelsToShip;

  // Bound to a button: adds the shown amount to the player's money.
  void AddLevelReward();

  // Run-time state.
  int32_t levelsToShip() const { return levelsToShip_; }
  const BigDigit& money() const { return money_; }

  void OnEnable() override;
  void Describe(Fields& f) const override;

 private:
  void CountLevelsToShip(int32_t level);

  int32_t levelsToShip_ = kNoShip;
  bool shipAhead_ = false;  // some pier opens beyond the current level
  BigDigit money_;
};

}  // namespace cove
