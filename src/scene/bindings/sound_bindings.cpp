// Scene file fields of the sound components and the settings.
#include "core/game_sounds.h"
#include "rewards/roulette_rotation.h"
#include "rewards/wheel_sound.h"
#include "scene/bindings/bindings.h"
#include "services/event_sounds.h"
#include "ui/window_sound.h"

namespace cove {

namespace {

// A sound named in the scene file must be one the game has: a typo would
// otherwise be silence found only by ear.
void SoundName(FieldReader& f, const char* field, std::string& out) {
  f.Optional(field, out);
  if (!out.empty() && !GameSounds::Find(out)) {
    FieldReader::Fail(f.where() + "." + field, "no sound named \"" + out + "\"");
  }
}

}  // namespace

void BindSound(ComponentRegistry& r) {
  r.Add<EventSounds>("EventSounds", [](EventSounds&, FieldReader&) {});
  r.Add<WindowSound>("WindowSound", [](WindowSound& w, FieldReader& f) {
    SoundName(f, "open", w.open);
    SoundName(f, "close", w.close);
  });
  r.Add<WheelSound>("WheelSound", [](WheelSound& w, FieldReader& f) { f.Optional("wheel", w.wheel); });
}

}  // namespace cove
