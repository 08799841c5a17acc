// ExperienceTable: the experience needed to leave each level, the tuning knob
// the scene file may set ("experienceTable"); entry 0 is never used while
// levels start at 1, and past its end every level needs the last entry. One
// per running scene, read by the progress store when it is made.
#pragma once

#include <vector>

#include "core/big_digit.h"

namespace cove {

class ExperienceTable {
 public:
  // The table the game was tuned with; mantissas single precision, as it was authored.
  static const std::vector<BigDigit>& Default();

  ExperienceTable() : levels_(Default()) {}
  const std::vector<BigDigit>& levels() const { return levels_; }
  void Set(std::vector<BigDigit> levels) { levels_ = std::move(levels); }

 private:
  std::vector<BigDigit> levels_;
};

}  // namespace cove
