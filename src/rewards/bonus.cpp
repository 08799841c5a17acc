// The bonus kind record.
#include "rewards/bonus.h"

#include <utility>

namespace cove {

Bonus::Bonus(std::string name, Template template_, int32_t chance, int32_t unlockLevel)
    : name(std::move(name)), template_(std::move(template_)), chance(chance), unlockLevel(unlockLevel) {}

}  // namespace cove
