// Wake trail lifetime by the ship's state and the scroll view's drag.
#include "fleet/tail_controller.h"

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "fleet/ship.h"

namespace cove {

void TailController::Awake() {
  if (!trail) trail = gameObject().GetComponent<Trail>();
  for (GameObject* o : scene().FindWithTag("GameScrollView")) {
    if (auto* s = o->GetComponent<TailScrollRect>()) {
      scroll_ = s;
      break;
    }
  }
}

void TailController::FixedUpdate() {
  if (!trail) return;
  if (scroll_ && scroll_->Scrolled()) {
    trail->time = 0.0f;
  } else if (ship && ship->InRaid()) {
    trail->time = 0.5f;
  } else {
    trail->time = 1.0f;
  }
}

}  // namespace cove
