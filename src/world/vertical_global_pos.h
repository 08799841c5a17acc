// VerticalGlobalPos: keeps an object upright in world space whatever its
// parents turn.
#pragma once

#include "engine/component.h"

namespace cove {

class VerticalGlobalPos : public Component {
 public:
  COVE_COMPONENT(VerticalGlobalPos)
  void Update() override;
};

}  // namespace cove
