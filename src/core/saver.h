// Saves the player's progress whenever the app is paused, resumed, loses or
// gains focus, or quits.
#pragma once

#include "engine/component.h"

namespace cove {

class Saver : public Component {
 public:
  COVE_COMPONENT(Saver)
  void Save();
  void OnApplicationFocus(bool) override { Save(); }
  void OnApplicationPause(bool) override { Save(); }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace cove
