// Scene file fields of the core model's components.
#include "core/event_manager.h"
#include "core/game_activator.h"
#include "core/saver.h"
#include "core/game_sounds.h"
#include "scene/bindings/bindings.h"

namespace cove {

void BindCore(ComponentRegistry& r) {
  r.Add<EventManager>("EventManager", [](EventManager&, FieldReader&) {});
  r.Add<Saver>("Saver", [](Saver&, FieldReader& f) {
    f.Skip("island");  // never used: the store is reached through Instance()
  });
  r.Add<GameActivator>("GameActivator", [](GameActivator& a, FieldReader& f) { f("children", a.children); });
  r.Add<InterfaceActivator>("InterfaceActivator",
                            [](InterfaceActivator& a, FieldReader& f) { f("children", a.children); });
}

void ReadSoundName(FieldReader& f, const char* field, std::string& out) {
  f.Optional(field, out);
  if (!out.empty() && !GameSounds::Find(out)) {
    FieldReader::Fail(f.where() + "." + field, "no sound named \"" + out + "\"");
  }
}

}  // namespace cove
