// The scene file's component bindings, one function per source folder.
#pragma once

#include "scene/component_registry.h"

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

// The component of that class name on the object, or null.
Component* ComponentNamed(GameObject& o, const std::string& type);

}  // namespace cove
