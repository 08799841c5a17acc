// TextOnClickBehavior: removes a floating text or effect once the animation
// on its own object has finished.
#pragma once

#include "engine/component.h"

namespace cove {

class TextOnClickBehavior : public Component {
 public:
  COVE_COMPONENT(TextOnClickBehavior)

  void Update() override;
};

}  // namespace cove
