// UpgradeEffectText: what the next level of an upgrade does, in the few words
// its button has room for ("raid −0.1 s, coin +5", "+10% earnings"). The
// callers hand in changes computed from the same tables the purchase uses,
// so the words follow the numbers.
#pragma once

#include <string>

#include "core/big_digit.h"

namespace cove {

class UpgradeEffectText {
 public:
  // A ship's next level: the change of its raid time and of its coin's
  // value; a part that does not change is left out.
  static std::string ForShip(float raidTimeChange, const BigDigit& rewardChange);
  // A global upgrade's next level: the change of its value. Multipliers read
  // as a percentage of the base ("+10% speed"); "GlobalSpins" is a count
  // ("+1 spin").
  static std::string ForGlobal(const std::string& modifierName, const std::string& descriptionName,
                               float valueChange);
};

}  // namespace cove
