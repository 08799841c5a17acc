// Bonus: one kind of floating bonus in a sea area's table: its label, the
// object it is made from, its weight in the random choice and the player level
// from which it takes part.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene.h"

namespace cove {

struct Bonus {
  std::string name;
  // The bonus object to create ("template" itself is a C++ keyword).
  Template template_;
  int32_t chance = 0;
  int32_t unlockLevel = 0;

  Bonus() = default;
  Bonus(std::string name, Template template_, int32_t chance, int32_t unlockLevel);
};

}  // namespace cove
