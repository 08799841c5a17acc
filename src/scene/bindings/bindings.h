// The scene file's component bindings: one file and one function per source
// folder, each binding that folder's classes.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "scene/component_registry.h"
#include "scene/field_reader.h"

namespace cove {

void BindEngine(ComponentRegistry& r);
void BindCore(ComponentRegistry& r);
void BindUi(ComponentRegistry& r);
void BindFleet(ComponentRegistry& r);
void BindWorld(ComponentRegistry& r);
void BindUpgrades(ComponentRegistry& r);
void BindRewards(ComponentRegistry& r);
void BindProgression(ComponentRegistry& r);
void BindTutorial(ComponentRegistry& r);
void BindServices(ComponentRegistry& r);

// A list of calls in the scene file: {"target": path, "call": "Type.Action",
// "arg": path (optional), "value": number (optional)}, each handed to `add`
// once its references are resolved (button clicks, drag hooks, rewards).
void ReadCalls(const char* field, FieldReader& r, const std::function<void(std::function<void()>)>& add);

// A sound named in the scene file must be one the game has: a typo would
// otherwise be silence found only by ear.
void ReadSoundName(FieldReader& f, const char* field, std::string& out);

// The component of that class name on the object, or null.
Component* ComponentNamed(GameObject& o, const std::string& type);

// A named choice read from a string field; anything else fails naming the choices.
template <class E>
void ReadChoice(FieldReader& f, const char* name, E& out, const std::map<std::string, E>& choices,
                bool required = true) {
  std::string s;
  if (required) {
    f(name, s);
  } else {
    if (!f.Has(name)) return;
    f.Optional(name, s);
  }
  auto it = choices.find(s);
  if (it == choices.end()) {
    std::string all;
    for (auto& [k, v] : choices) all += (all.empty() ? "" : ", ") + k;
    FieldReader::Fail(f.where() + "." + name, "must be one of " + all);
  }
  out = it->second;
}

}  // namespace cove
