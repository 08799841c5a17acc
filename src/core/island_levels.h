// The game's one rule of islands and levels: an island spans 25 levels. The
// islands open at levels 1, 25, 50 and 75 (the scene says which is which);
// the sea areas, the pictures by level and the level screens follow the
// island a level is on, and the reward curves restart after every 25 levels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace cove {

struct IslandLevels {
  static constexpr int32_t kLevelsPerIsland = 25;

  // The island a level is on, counted from 0: levels up to 24 are on the
  // first, 25 to 49 on the second, and so on.
  static constexpr int32_t IslandOfLevel(int32_t level) { return level / kLevelsPerIsland; }

  // Pictures chosen by level come in three: the first island's, the
  // second's, and one for every level from the third island on.
  static constexpr int32_t kLevelTiers = 3;
  static constexpr int32_t LevelTier(int32_t level) {
    return std::clamp(IslandOfLevel(level), 0, kLevelTiers - 1);
  }

  // The rewards that grow with the level (an island's tap reward, the level
  // reward) grow along a curve that starts again after every 25 levels:
  // levels 1 to 25 are block 0, 26 to 50 block 1, and every level above 50
  // block 2, whose curve goes on without end.
  static constexpr int32_t kRewardBlocks = 3;
  static constexpr int32_t RewardBlock(int32_t level) {
    if (level <= kLevelsPerIsland) return 0;
    return std::min((level - 1) / kLevelsPerIsland, kRewardBlocks - 1);
  }
  // The level a block's curve counts from.
  static constexpr int32_t RewardBlockBase(int32_t block) { return block * kLevelsPerIsland; }
};

}  // namespace cove
