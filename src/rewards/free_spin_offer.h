// FreeSpinOffer: out of lifebuoys, the wheel offers a spin for a watched
// video. Shows its offer exactly while the island has no lifebuoy and the
// wheel stands still, in the place of the spin button, which has nothing to
// pay with then.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class LifebuoyManager;
class RouletteRotation;

class FreeSpinOffer : public Component {
 public:
  COVE_COMPONENT(FreeSpinOffer)

  // Scene configuration.
  Ref<RouletteRotation> wheel;
  Ref<LifebuoyManager> lifebuoys;
  Ref<GameObject> offer;

  void Update() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
