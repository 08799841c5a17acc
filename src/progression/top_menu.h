// TopMenu: fits the top menu under a notch once, on the first frame.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class TopMenu : public Component {
 public:
  COVE_COMPONENT(TopMenu)

  // Scene configuration: the menu's rectangle; unset means this object's.
  Ref<GameObject> rect;

  void Start() override;
};

}  // namespace cove
