// Component basics: the enabled switch and routine ownership.
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

Component::~Component() {
  // The scene frees routine frames; a routine never outlives its owner.
  for (auto& w : routines_) {
    if (auto s = w.lock()) {
      s->stopped = true;
      s->owner = nullptr;
    }
  }
}



void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (on) {
    scene().ComeAlive(*this);
  } else {
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine r) { return scene().StartRoutine(*this, std::move(r)); }

void Component::StopRoutine(const RoutineHandle& h) {
  auto s = h.State().lock();
  if (!s || s->owner != this) return;
  s->stopped = true;
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Component::StopAllRoutines() {
  auto list = routines_;  // stopping may be asked from inside one of them
  for (auto& w : list) StopRoutine(RoutineHandle(w));
  std::erase_if(routines_, [](auto& w) { return w.expired(); });
}

}  // namespace cove
