// The rule of islands and levels at its edges: where an island begins, which
// picture a level shows, and where the reward curves start again.
#include "core/island_levels.h"

#include <gtest/gtest.h>

#include <limits>

namespace cove {
namespace {

TEST(IslandLevels, EachIslandBeginsAtItsLevelAndTheRewardsOneLevelLater) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t level;
    int32_t island, tier, block, base;
  } cases[] = {
      // An edited save's level below the first reads as the first island.
      {kMin, kMin / 25, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0},
      {24, 0, 0, 0, 0},
      // Level 25 opens the second island but is still the first block's last reward.
      {25, 1, 1, 0, 0},
      {26, 1, 1, 1, 25},
      {49, 1, 1, 1, 25},
      {50, 2, 2, 1, 25},
      {51, 2, 2, 2, 50},
      // From the third island on, one picture and one endless curve.
      {75, 3, 2, 2, 50},
      {76, 3, 2, 2, 50},
      {kMax, kMax / 25, 2, 2, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(IslandLevels::IslandOfLevel(c.level), c.island);
    EXPECT_EQ(IslandLevels::LevelTier(c.level), c.tier);
    EXPECT_EQ(IslandLevels::RewardBlock(c.level), c.block);
    EXPECT_EQ(IslandLevels::RewardBlockBase(IslandLevels::RewardBlock(c.level)), c.base);
  }
}

}  // namespace
}  // namespace cove
