// GlobalUpgradeRecord: an island-wide upgrade's saved state under its key
// (its name and island number, e.g. "GlobalSpeed1"): the level bought, and
// the value in force, which the island's ships (earnings, speed) read. The
// value stays at the last one below the upgrade's maximum once it is complete.
#pragma once

#include <cstdint>
#include <string>

namespace cove {

class Island;
class Scene;

// An upgrade's levels as its button configures them: the value at level 1,
// the step per level and the value at which the upgrade is complete.
struct UpgradeSteps {
  float startReward = 1;
  float modifier = 0;
  float maxReward = 1;
  // False for levels no button configured (a record looked at before its
  // button made it): held only to what a save can count.
  bool known = true;

  static UpgradeSteps Unknown() { return {1, 0, 1, false}; }

  // The value at `level`, in floats as the button computes it.
  float ValueAt(int32_t level) const;
  // The level at which the upgrade is complete: the last one a player can
  // hold. An upgrade whose steps never reach the maximum stops at the most
  // levels a save can count.
  int32_t LastLevel() const;
};

class GlobalUpgradeRecord {
 public:
  static GlobalUpgradeRecord& Of(Scene& scene, const std::string& key, const UpgradeSteps& steps);
  // The record as the upgrade's button made it, or one with unknown steps.
  static GlobalUpgradeRecord& Of(Scene& scene, const std::string& key) { return Of(scene, key, UpgradeSteps::Unknown()); }
  // The value in force as the save holds it, through the upgrade's record
  // when its button made one; else the stored value, 0 while the upgrade's
  // button has never come to life (no such upgrade in the scene), which
  // stops what it scales. Never a NaN, an infinity or below zero.
  static float SavedValue(Scene& scene, const std::string& key);

  GlobalUpgradeRecord(Island& island, const std::string& key, const UpgradeSteps& steps);
  // Creates the keys a new save lacks: level 1, value 1.
  void Init();

  // Between 1 and the steps' last level, whatever the save holds.
  int32_t level() const;
  void SetLevel(int32_t level);
  // Between the values the upgrade can put in force (and the 1 a new save
  // starts from); a saved NaN reads as the value of the level held.
  float value() const;
  void SetValue(float value);

 private:
  Island& island_;
  std::string valueKey_;
  std::string levelKey_;
  UpgradeSteps steps_;
  int32_t lastLevel_;
};

}  // namespace cove
