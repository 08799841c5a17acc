// BonusPoint: a spawn point on the sea. It only records whether a bonus sits
// on it; whoever places a bonus sets the flag, the ship that collects it clears it.
#pragma once

#include "engine/component.h"

namespace cove {

class BonusPoint : public Component {
 public:
  COVE_COMPONENT(BonusPoint)

  // True while a bonus sits on the point.
  bool active = false;

  void Describe(Fields& f) const override;
};

}  // namespace cove
