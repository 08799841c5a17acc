// Timed removal of effect objects.
#include "world/particle_destroyer.h"

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace cove {

void ParticleDestroyer::Start() {
  GameObject& o = gameObject();
  auto* effect = o.GetComponent<ParticleEffect>();
  // Without an effect there is nothing to wait for.
  if (!effect) {
    o.Destroy();
    return;
  }
  // A delayed call rather than a routine: hiding the effect must not keep
  // it alive for ever.
  scene().tweens().DelayedCall(
      effect->duration, [obj = Ref<GameObject>(o)] {
        if (obj) obj->Destroy();
      },
      &o);
}

}  // namespace cove
