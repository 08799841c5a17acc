// The scene file's component bindings, one function per source folder.
#pragma once

#include <functional>
#include <string>

#include "scene/component_registry.h"
#include "scene/field_reader.h"

namespace cove {

void BindEngine(ComponentRegistry& r);
void BindCore(ComponentRegistry& r);
void BindProgression(ComponentRegistry& r);
void BindFleet(ComponentRegistry& r);
void BindUpgrades(ComponentRegistry& r);
void BindRewards(ComponentRegistry& r);
void BindWindows(ComponentRegistry& r);
void BindRewardScreens(ComponentRegistry& r);
void BindLevelUpAndOffline(ComponentRegistry& r);
void BindServices(ComponentRegistry& r);
void BindWorld(ComponentRegistry& r);
void BindSound(ComponentRegistry& r);

// A list of calls in the scene file: {"target": path, "call": "Type.Action",
// "arg": path (optional), "value": number (optional)}, each handed to `add`
// once its references are resolved (button clicks, drag hooks, rewards).
void ReadCalls(const char* field, FieldReader& r, const std::function<void(std::function<void()>)>& add);

// The component of that class name on the object, or null.
Component* ComponentNamed(GameObject& o, const std::string& type);

}  // namespace cove
