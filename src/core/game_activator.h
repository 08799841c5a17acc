// Start-up activation: on their first frame these show the objects the scene
// keeps hidden until then, in list order (the game world, the interface).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

// Shows every object of `children`, in order; never hides anything.
void ShowAll(const std::vector<Ref<GameObject>>& children);

class GameActivator : public Component {
 public:
  COVE_COMPONENT(GameActivator)
  std::vector<Ref<GameObject>> children;
  void Start() override { ShowAll(children); }
};

class InterfaceActivator : public Component {
 public:
  COVE_COMPONENT(InterfaceActivator)
  std::vector<Ref<GameObject>> children;
  void Start() override { ShowAll(children); }
};

}  // namespace cove
