// Scene file fields of the sound components and the settings panel.
#include "core/game_sounds.h"
#include "engine/ui.h"
#include "rewards/roulette_rotation.h"
#include "rewards/wheel_sound.h"
#include "scene/bindings/bindings.h"
#include "services/event_sounds.h"
#include "services/settings_window.h"
#include "services/sound_settings.h"
#include "services/tap_tic_game.h"
#include "ui/window_sound.h"

namespace cove {

namespace {

// A sound named in the scene file must be one the game has: a typo would
// otherwise be silence found only by ear.
void SoundName(FieldReader& f, const char* field, std::string& out) {
  // The value already in out serves as the default, so it goes through the check below as well
  // when the field is missing.
  f.Optional(field, out);
  // An empty name passes without a lookup, which lets a component go without this sound. Only a
  // name that is given and not found is an error.
  if (!out.empty() && !GameSounds::Find(out)) {
    FieldReader::Fail(f.where() + "." + field, "no sound named \"" + out + "\"");
  }
}

}  // namespace

void BindSound(ComponentRegistry& r) {
  r.Add<EventSounds>("EventSounds", [](EventSounds&, FieldReader&) {});
  // Both names go through SoundName, so a window may have either sound, both or neither, but not
  // an unknown one.
  r.Add<WindowSound>("WindowSound", [](WindowSound& w, FieldReader& f) {
    SoundName(f, "open", w.open);
    SoundName(f, "close", w.close);
  });
  r.Add<WheelSound>("WheelSound", [](WheelSound& w, FieldReader& f) { f.Optional("wheel", w.wheel); });
  r.Add<SoundSettings>("SoundSettings", [](SoundSettings& s, FieldReader& f) {
    f.Optional("music", s.music);
    // Music is compared with the one constant instead of being looked up with GameSounds::Find, so
    // the name of an ordinary sound effect is refused here.
    if (!s.music.empty() && s.music != GameSounds::kSeaMusic) {
      FieldReader::Fail(f.where() + ".music", "no music named \"" + s.music + "\"");
    }
  });
  r.AddAction<SoundSettings>("SoundSettings", "ToggleEffects", [](SoundSettings& s) { s.ToggleEffects(); });
  r.AddAction<SoundSettings>("SoundSettings", "ToggleMusic", [](SoundSettings& s) { s.ToggleMusic(); });
  r.Add<SettingsWindow>("SettingsWindow", [](SettingsWindow& w, FieldReader& f) {
    f("window", w.window);
    f("confirm", w.confirm);
    f("sound", w.sound);
    f.Optional("vibration", w.vibration);
    f("effectsState", w.effectsState);
    f("musicState", w.musicState);
    f.Optional("vibrationState", w.vibrationState);
    f.Optional("effectsSwitch", w.effectsSwitch);
    f.Optional("musicSwitch", w.musicSwitch);
    f.Optional("onColor", w.onColor);
    f.Optional("offColor", w.offColor);
  });
  // Each row joins a scene's action name to a method without arguments; adding a row is enough to
  // offer another one.
  const std::pair<const char*, void (SettingsWindow::*)()> settingsActions[] = {
      {"Open", &SettingsWindow::Open},
      {"Close", &SettingsWindow::Close},
      {"AskReset", &SettingsWindow::AskReset},
      {"CancelReset", &SettingsWindow::CancelReset},
      {"ConfirmReset", &SettingsWindow::ConfirmReset},
  };
  // Capturing the pointer by value keeps the action valid after the local table is gone.
  for (auto [name, method] : settingsActions) {
    r.AddAction<SettingsWindow>("SettingsWindow", name, [method](SettingsWindow& w) { (w.*method)(); });
  }
}

}  // namespace cove
