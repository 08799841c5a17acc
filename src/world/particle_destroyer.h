// ParticleDestroyer: removes an effect object once its own particle effect
// has run for its duration.
#pragma once

#include "engine/component.h"

namespace cove {

class ParticleDestroyer : public Component {
 public:
  COVE_COMPONENT(ParticleDestroyer)

  void Start() override;
};

}  // namespace cove
