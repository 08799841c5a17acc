// The registry of every component type the scene file may use.
#include "scene/bindings/bindings.h"

namespace cove {

Component* ComponentNamed(GameObject& o, const std::string& type) {
  for (auto& c : o.components()) {
    if (c->TypeName() == type && !c->destroyed()) return c.get();
  }
  return nullptr;
}

const ComponentRegistry& GameComponents() {
  // Built once and never changed afterwards.
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    BindEngine(r);
    BindCore(r);
    BindProgression(r);
    BindRewards(r);
    BindFleet(r);
    BindUpgrades(r);
    BindWindows(r);
    BindRewardScreens(r);
    BindLevelUpAndOffline(r);
    BindServices(r);
    BindWorld(r);
    BindSound(r);
    return r;
  }();
  return registry;
}

}  // namespace cove
