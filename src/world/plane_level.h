// PlaneLevel: shows a configured scene object on its own first frame.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class PlaneLevel : public Component {
 public:
  COVE_COMPONENT(PlaneLevel)

  // Scene configuration.
  Ref<GameObject> level;

  void Start() override;
};

}  // namespace cove
