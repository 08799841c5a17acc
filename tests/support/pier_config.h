// A pier's configuration as the scene file gives it, written into a pier in
// one place: a test names what it needs and leaves the rest at the pier's own
// defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "upgrades/pier_manager.h"

namespace cove::testing {

// Every member has an initializer, so a designated list may leave any out.

// One of a pier's three details (hull, sail, guns).
struct DetailConfig {
  std::string name{};
  int32_t maxLvl = 0;
  int64_t changeReward = 0;
  float changeRaidTime = 0;
  float sizeModifier = 0;
  double startCostMantissa = 0;
  int64_t startCostExponent = 0;
  double costIncreaseMantissa = 0;
  int64_t costIncreaseExponent = 0;
  std::string miniature{};
  std::vector<std::string> shipSprites{};
};

struct PierConfig {
  std::string shipName{};
  std::string shipIcon{};
  std::string shipDescription{};
  int32_t minLvl = 0;
  bool black = false;
  Template shipPref{};
  float size = 1;
  float rise = 0;
  float angle = 0;
  double startPriceMantissa = 0;
  int64_t startPriceExponent = 0;
  float startRaidTime = 0;
  int64_t startReward = 0;
  float speedAngle = 0;
  float speedLinear = 0;
  float speedRaidModifier = 1;
  std::array<DetailConfig, 3> details{};

  // Writes the configuration into the pier, as the scene file would before
  // the pier comes to life.
  void ApplyTo(PierManager& p) const {
    p.shipName = shipName;
    p.shipIcon = shipIcon;
    p.shipDescription = shipDescription;
    p.minLvl = minLvl;
    p.black = black;
    p.shipPref = shipPref;
    p.size = size;
    p.rise = rise;
    p.angle = angle;
    p.startPriceMantissa = startPriceMantissa;
    p.startPriceExponent = startPriceExponent;
    p.startRaidTime = startRaidTime;
    p.startReward = startReward;
    p.speedAngle = speedAngle;
    p.speedLinear = speedLinear;
    p.speedRaidModifier = speedRaidModifier;
    for (size_t k = 0; k < details.size(); ++k) {
      const DetailConfig& d = details[k];
      ShipDetail& x = p.details[k];
      x.name = d.name;
      x.maxLvl = d.maxLvl;
      x.changeReward = d.changeReward;
      x.changeRaidTime = d.changeRaidTime;
      x.sizeModifier = d.sizeModifier;
      x.startCostMantissa = d.startCostMantissa;
      x.startCostExponent = d.startCostExponent;
      x.costIncreaseMantissa = d.costIncreaseMantissa;
      x.costIncreaseExponent = d.costIncreaseExponent;
      x.miniature = d.miniature;
      x.shipSprites = d.shipSprites;
    }
  }
};

}  // namespace cove::testing
