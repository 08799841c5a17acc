// ButtonManager: shows and hides windows from the interface's buttons, and
// brings up the offline-reward window on the first frame.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class ButtonManager : public Component {
 public:
  COVE_COMPONENT(ButtonManager)

  // Scene configuration.
  Ref<GameObject> offlineRewardWindow;

  // Bound to buttons; a missing window is ignored.
  void OpenWindow(GameObject* window);
  void CloseWindow(GameObject* window);

  void Start() override;
};

}  // namespace cove
