// The level reward label.
#include "progression/level_reward.h"

#include <algorithm>

#include "core/island.h"
#include "core/island_levels.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"

namespace cove {

int32_t LevelRewardBase(int32_t level) { return IslandLevels::RewardBlockBase(IslandLevels::RewardBlock(level)); }

BigDigit OpenedIslandsReward(const std::vector<Ref<IslandController>>& islands, int32_t level,
                             float factor) {
  const int32_t steps = level - LevelRewardBase(level);
  BigDigit sum;
  for (const auto& i : islands) {
    if (!i || i->minLevel > level) continue;
    sum += i->Reward() * steps * factor;
  }
  return sum;
}

void LevelReward::OnEnable() {
  const int32_t level = Island::Instance(scene()).Level();
  // The first block pays a little more a level.
  money_ = OpenedIslandsReward(islandsList, level, IslandLevels::RewardBlock(level) == 0 ? 13.0f : 12.0f);
  CountLevelsToShip(level);
  if (levelsToShipsText) {
    // A count of one takes the singular; no ship ahead (or a count that
    // cannot happen) takes the line of its own.
    if (levelsToShip_ == 1) {
      levelsToShipsText->text = "1 " + oneLevelToShip;
    } else if (levelsToShip_ > 1 && shipAhead_) {
      levelsToShipsText->text = std::to_string(levelsToShip_) + " " + someLevelsToShip;
    } else {
      levelsToShipsText->text = noLevelsToShip;
    }
  }
  if (auto* label = gameObject().GetComponent<Text>()) label->text = money_.ToString();
}

void LevelReward::CountLevelsToShip(int32_t level) {
  levelsToShip_ = kNoShip;
  shipAhead_ = false;
  for (const auto& group : piersList) {
    if (!group) continue;
    for (const auto& pier : group->piers) {
      if (!pier) continue;
      // The level-ups still to go: a pier opening at the next level is one
      // away, and one opening now (announced in this very queue) is none.
      // In 64 bits: a far level less a low one may not fit in 32.
      const int64_t ahead = int64_t{pier->minLvl} - int64_t{level};
      if (ahead <= 0) continue;
      levelsToShip_ = std::min(levelsToShip_, static_cast<int32_t>(ahead));
      shipAhead_ = true;
    }
  }
}

void LevelReward::AddLevelReward() { Island::Instance(scene()).ChangeMoney(money_); }

void LevelReward::Describe(Fields& f) const {
  f.Add("levelsToShip", levelsToShip_);
  f.Add("money", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
}

}  // namespace cove
