// ShipDetail: one of a ship's three details (hull, sail, guns) as the scene
// configures it, and the rule of the order they are raised in. A ship's
// details are raised strictly in order: the first until it reaches its
// maximum, then the second, then the third.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"

namespace cove {

struct ShipDetail {
  std::string name;        // forms the detail's save key
  int32_t maxLvl = 0;
  int32_t currentLvl = 0;  // the level a new save starts at; the live level is the pier record's
  int64_t changeReward = 0;    // raid reward added per level
  float changeRaidTime = 0;    // seconds added to the raid per level (negative: shorter)
  float sizeModifier = 0;      // added to the ship's size when the detail reaches level 1
  double startCostMantissa = 0;
  int64_t startCostExponent = 0;
  double costIncreaseMantissa = 0;
  int64_t costIncreaseExponent = 0;
  std::string miniature;                 // the detail's small picture in the window
  std::vector<std::string> shipSprites;  // the ship's picture at level n is element n - 1

  BigDigit StartCost() const { return BigDigit(startCostMantissa, startCostExponent); }
  BigDigit CostIncrease() const { return BigDigit(costIncreaseMantissa, costIncreaseExponent); }
  // The price of the level after `level`: linear in the levels already bought.
  BigDigit Price(int32_t level) const { return StartCost() + CostIncrease() * level; }
};

inline constexpr int kShipDetails = 3;
using ShipDetails = std::array<ShipDetail, kShipDetails>;
using DetailLevels = std::array<int32_t, kShipDetails>;
inline constexpr int kNoDetail = -1;

// The detail the next upgrade raises: the first, in order, below its
// maximum; kNoDetail when every detail is at its maximum.
int NextDetail(const ShipDetails& details, const DetailLevels& levels);

// The picture the upgrades to `levels` gave the ship: the last detail raised
// names it (its list's picture at its level, or the list's last one when the
// list is shorter), an earlier detail when that list is empty, and `base`
// when no upgrade gave a picture.
std::string ShipPicture(const ShipDetails& details, const DetailLevels& levels, const std::string& base);

// Whether `picture` is one this ship can show: its base or one of its details'.
bool IsShipPicture(const ShipDetails& details, const std::string& base, const std::string& picture);

}  // namespace cove
