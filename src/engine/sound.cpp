// Playing a sound at the scene's time.
#include "engine/sound.h"

#include "engine/scene.h"

namespace cove {

SoundResult PlaySound(Scene& scene, std::string_view name) {
  SoundService* s = scene.sound();
  if (!s) return SoundResult::Off;
  const SoundResult r = s->Play(name, scene.time());
  if (r == SoundResult::Unknown) scene.Log("no sound named \"" + std::string(name) + "\"");
  return r;
}

}  // namespace cove
