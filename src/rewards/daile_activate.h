// DaileActivate: shows the daily button once the player has reached the
// level that unlocks the daily reward.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class DaileActivate : public Component {
 public:
  COVE_COMPONENT(DaileActivate)

  // Scene configuration.
  int32_t unlockLevel = 5;
  Ref<GameObject> child;  // the daily button

  // The "LevelUp" handler; shows `child` from `unlockLevel` on and never hides it.
  void UpdateInfo(const EventArgs&);

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  void ShowIfUnlocked();
};

}  // namespace cove
