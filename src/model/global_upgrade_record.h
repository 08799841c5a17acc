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

class GlobalUpgradeRecord {
 public:
  static GlobalUpgradeRecord& Of(Scene& scene, const std::string& key);
  // The value in force as the save holds it, without making the record: 0
  // while the upgrade's button has never come to life (no such upgrade in
  // the scene), which stops what it scales.
  static float SavedValue(Scene& scene, const std::string& key);

  GlobalUpgradeRecord(Island& island, const std::string& key);
  // Creates the keys a new save lacks: level 1, value 1.
  void Init();

  int32_t level() const;
  void SetLevel(int32_t level);
  float value() const;
  void SetValue(float value);

 private:
  Island& island_;
  std::string valueKey_;
  std::string levelKey_;
};

}  // namespace cove
