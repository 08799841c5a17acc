// The wheel's viewport, hidden until its level.
#include "rewards/wheel_unlock.h"

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void WheelUnlock::Awake() { btn_ = gameObject().GetComponent<Button>(); }

Island* WheelUnlock::island() const { return &Island::Instance(scene()); }

void WheelUnlock::Open() {
  if (!viewport) viewport = gameObject().child(0);
}

void WheelUnlock::Start() {
  // A scene that leaves the viewport unset means the first child, as Open
  // takes it; without one there is nothing to hide or show.
  Open();
  if (!viewport) return;
  if (island()->Level() < minLevel) {
    viewport->SetActive(false);
  } else {
    UnlockWheel();
  }
}

void WheelUnlock::UnlockWheel() {
  if (viewport) viewport->SetActive(true);
}

void WheelUnlock::Describe(Fields& f) const {
  f.Add("minLevel", minLevel);
  f.Add("viewport", viewport ? viewport->name() : std::string("(none)"));
}

}  // namespace cove
