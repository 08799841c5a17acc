// The game's sounds, rendered for Web Audio.
#include "web/web_speakers.h"

#include "core/game_sounds.h"
#include "engine/sound_synth.h"
#include "web/js_imports.h"

namespace cove {

// Renders the effects and the sea track up front and hands their samples to the script by name, so
// Effect and Music later send only a name.
WebSpeakers::WebSpeakers() {
  for (const NamedSound& e : GameSounds::Effects()) {
    const std::vector<int16_t> samples = Render(e.sound);
    // The samples are freed after each pass, so the script must take them during this call.
    cove_js_sound(e.name.data(), e.name.size(), 0, samples.data(), samples.size(), kSoundRate);
  }
  const std::string sea = GameSounds::kSeaMusic;
  const std::vector<int16_t> music = Render(GameSounds::SeaMusic());
  cove_js_sound(sea.data(), sea.size(), 1, music.data(), music.size(), kSoundRate);
}

void WebSpeakers::Effect(const std::string& name) { cove_js_play(name.data(), name.size()); }

void WebSpeakers::Music(const std::string& track) { cove_js_music(track.data(), track.size()); }

}  // namespace cove
