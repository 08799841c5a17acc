// The sound switches.
#include "services/sound_settings.h"

#include <cstdint>

#include "core/game_sounds.h"
#include "core/island.h"
#include "engine/scene.h"
#include "engine/sound.h"

namespace cove {

Island& SoundSettings::Store() const {
  // The store loads (and wipes an old save) on first use.
  if (!island_) island_ = &Island::Instance(scene());
  return *island_;
}

void SoundSettings::Awake() {
  // Before any component of the scene can ask for a sound.
  Store().InitParameter(kEffectsKey, int32_t{1});
  Store().InitParameter(kMusicKey, int32_t{1});
  if (SoundService* s = scene().sound()) {
    s->SetEffectsEnabled(Store().GetParameter(kEffectsKey, int32_t{0}) != 0);
    s->SetMusicEnabled(Store().GetParameter(kMusicKey, int32_t{0}) != 0);
  }
}

void SoundSettings::Start() {
  if (SoundService* s = scene().sound(); s && !music.empty()) s->PlayMusic(music);
}

bool SoundSettings::EffectsOn() const {
  if (const SoundService* s = scene().sound()) return s->effectsEnabled();
  return Store().GetParameter(kEffectsKey, int32_t{0}) != 0;
}

bool SoundSettings::MusicOn() const {
  if (const SoundService* s = scene().sound()) return s->musicEnabled();
  return Store().GetParameter(kMusicKey, int32_t{0}) != 0;
}

void SoundSettings::ToggleEffects() {
  const bool on = !EffectsOn();
  if (SoundService* s = scene().sound()) s->SetEffectsEnabled(on);
  Store().SetParameter(kEffectsKey, int32_t{on ? 1 : 0});
  // Heard only when turning them on: the switch answers in the sound it brings back.
  PlaySound(scene(), GameSounds::kSwitch);
}

void SoundSettings::ToggleMusic() {
  const bool on = !MusicOn();
  if (SoundService* s = scene().sound()) s->SetMusicEnabled(on);
  Store().SetParameter(kMusicKey, int32_t{on ? 1 : 0});
  PlaySound(scene(), GameSounds::kSwitch);
}

void SoundSettings::Describe(Fields& f) const {
  f.Add("effectsOn", EffectsOn());
  f.Add("musicOn", MusicOn());
  f.Add("music", music);
}

}  // namespace cove
