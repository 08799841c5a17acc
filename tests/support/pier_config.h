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
    Detail(details[0], p.detailName1, p.detailMaxLvl1, p.detailChangeReward1, p.detailChangeRaidTime1,
           p.detailSizeModifier1, p.detailStartCostMantissa1, p.detailStartCostExponent1,
           p.detailCostIncreaseMantissa1, p.detailCostIncreaseExponent1, p.detailMiniature1, p.detailShipSprites1);
    Detail(details[1], p.detailName2, p.detailMaxLvl2, p.detailChangeReward2, p.detailChangeRaidTime2,
           p.detailSizeModifier2, p.detailStartCostMantissa2, p.detailStartCostExponent2,
           p.detailCostIncreaseMantissa2, p.detailCostIncreaseExponent2, p.detailMiniature2, p.detailShipSprites2);
    Detail(details[2], p.detailName3, p.detailMaxLvl3, p.detailChangeReward3, p.detailChangeRaidTime3,
           p.detailSizeModifier3, p.detailStartCostMantissa3, p.detailStartCostExponent3,
           p.detailCostIncreaseMantissa3, p.detailCostIncreaseExponent3, p.detailMiniature3, p.detailShipSprites3);
  }

 private:
  static void Detail(const DetailConfig& d, std::string& name, int32_t& maxLvl, int64_t& changeReward,
                     float& changeRaidTime, float& sizeModifier, double& startCostM, int64_t& startCostE,
                     double& increaseM, int64_t& increaseE, std::string& miniature,
                     std::vector<std::string>& sprites) {
    name = d.name;
    maxLvl = d.maxLvl;
    changeReward = d.changeReward;
    changeRaidTime = d.changeRaidTime;
    sizeModifier = d.sizeModifier;
    startCostM = d.startCostMantissa;
    startCostE = d.startCostExponent;
    increaseM = d.costIncreaseMantissa;
    increaseE = d.costIncreaseExponent;
    miniature = d.miniature;
    sprites = d.shipSprites;
  }
};

}  // namespace cove::testing
