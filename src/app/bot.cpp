// The headless bot's choices.
#include "app/bot.h"

#include <vector>

#include "core/island.h"
#include "engine/scene.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "progression/screen_level.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

template <class T>
std::vector<T*> All(Scene& scene) {
  std::vector<T*> out;
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.GetComponent<T>(); c && c->isActiveAndEnabled()) out.push_back(c);
  });
  return out;
}

}  // namespace

bool TapObject(Scene& scene, GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  Vec2 at = o.transform().WorldRect().center();
  GameObject* hit = scene.HitTest(at);
  if (!hit || (hit != &o && !o.IsChildOf(*hit) && !hit->IsChildOf(o))) return false;
  scene.PointerDown(at);
  scene.PointerUp(at);
  return true;
}

void Bot::Act(Scene& scene) {
  ++round_;
  Island& island = Island::Instance(scene);
  // A window asking to collect something comes first, as it covers the rest.
  bool collected = false;
  scene.ForEachObject([&](GameObject& o) {
    if (!collected && (o.name() == "Collect" || o.name() == "Claim" || o.name() == "Ok") && o.activeInHierarchy()) {
      collected = TapObject(scene, o);
    }
  });
  if (collected) return;
  for (auto* s : All<ScreenLevel>(scene)) {
    if (s->button && s->button->activeInHierarchy() && TapObject(scene, *s->button)) return;
  }
  for (auto* island_ : All<IslandController>(scene)) {
    if (!TapObject(scene, island_->gameObject())) island_->Click();
  }
  // Cheapest affordable purchase first, so ships come before upgrades.
  PierManager* bestPier = nullptr;
  for (auto* p : All<PierManager>(scene)) {
    if (p->maxLvl || p->black || island.Level() < p->minLvl) continue;
    BigDigit cost = p->GetUpgradeCost();
    if (island.Money() >= cost && (!bestPier || cost < bestPier->GetUpgradeCost())) bestPier = p;
  }
  if (bestPier) {
    bestPier->Upgrade();
    return;
  }
  for (auto* g : All<GlobalUpgradeButton>(scene)) {
    if (!g->max() && island.Money() >= g->price() && round_ % 4 == 0) {
      g->Upgrade(*g);
      return;
    }
  }
  if (round_ % 10 == 0) {
    for (auto* ship : All<Ship>(scene)) {
      if (!ship->InRaid() && ship->IsRotate()) {
        ship->BeginRaid();
        ship->SendStatistic();
        break;
      }
    }
  }
}

}  // namespace cove
