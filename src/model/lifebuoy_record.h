// LifebuoyRecord: an island's lifebuoy counter as saved, under the key of its
// capacity upgrade (e.g. "GlobalSpins1"): the lifebuoys held, the seconds
// left on the refill countdown (0: none running), and the capacity upgrade's
// level, which the counter reads to know its capacity.
#pragma once

#include <cstdint>
#include <string>

namespace cove {

class Island;
class Scene;

class LifebuoyRecord {
 public:
  static LifebuoyRecord& Of(Scene& scene, const std::string& upgradeKey);

  LifebuoyRecord(Island& island, const std::string& upgradeKey);
  // Creates the keys a new save lacks: level 1, three lifebuoys, no countdown.
  void Init();

  int32_t level() const;
  int32_t current() const;
  void SetCurrent(int32_t lifebuoys);
  int32_t timer() const;
  void SetTimer(int32_t seconds);

 private:
  Island& island_;
  std::string levelKey_, currentKey_, timerKey_;
};

}  // namespace cove
