// WheelRecord: a lucky wheel's saved state under its name: how many of its
// scripted first spins have been used ("_num", only growing). With it, the
// rule of the wheel's reward steps, which follow from the player's level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cove {

class Island;
class Scene;

class WheelRecord {
 public:
  static WheelRecord& Of(Scene& scene, const std::string& rouletteName);

  WheelRecord(Island& island, const std::string& rouletteName);
  // Creates the key a new save lacks: no scripted spin used.
  void Init();

  int32_t num() const;
  void SetNum(int32_t used);

 private:
  Island& island_;
  std::string numKey_;
};

// The highest step level (of `levels`, at least 1) that `level` has reached;
// 0 when none.
int32_t ReachedStep(const std::vector<int32_t>& levels, int32_t level);
// The factors of the steps up to the first step at `step`, in order; empty
// when `step` is not one of `levels`. A factor list shorter than the steps
// gives the steps it has.
std::vector<float> FactorsUpTo(const std::vector<int32_t>& levels, const std::vector<float>& modifiers, int32_t step);

}  // namespace cove
