// The headless bot's choices.
#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/island.h"
#include "engine/canvas.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "progression/screen_level.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

// The lucky wheel opens at this level.
constexpr int32_t kWheelLevel = 2;

// What one round looks at, gathered in one walk of the scene: the walk is
// most of the bot's cost.
struct Seen {
  std::vector<GameObject*> collect;
  std::vector<ScreenLevel*> levels;
  std::vector<IslandController*> islands;
  std::vector<PierManager*> piers;
  std::vector<GlobalUpgradeButton*> globals;
  std::vector<Ship*> ships;
  std::vector<RouletteRotation*> wheels;
};

template <class T>
void Add(GameObject& o, std::vector<T*>& to) {
  if (auto* c = o.GetComponent<T>(); c && c->isActiveAndEnabled()) to.push_back(c);
}

Seen Look(Scene& scene) {
  Seen s;
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const std::string& n = o.name();
    if (n == "Collect" || n == "Claim" || n == "Ok") s.collect.push_back(&o);
    Add(o, s.levels);
    Add(o, s.islands);
    Add(o, s.piers);
    Add(o, s.globals);
    Add(o, s.ships);
    Add(o, s.wheels);
  });
  return s;
}

// While saving for a ship, only purchases this much smaller than its price
// are made: they barely delay it and keep the income growing meanwhile.
constexpr double kSavingShare = 20;

// Taps the object, or when something covers it (the view is elsewhere) does
// what its button would, as a player scrolling to it would.
void Press(Scene& scene, GameObject& o) {
  if (TapObject(scene, o)) return;
  if (auto* b = o.GetComponent<Button>()) b->Click();
}

// Makes at most one purchase; true when it did.
bool Buy(Scene& scene, const Seen& seen) {
  Island& island = Island::Instance(scene);
  const int32_t level = island.Level();
  // Only the island in view can be reached: its SHIPS button and upgrades
  // are on its page, and the view does not go back to earlier islands.
  const IslandController* view = OpenIslandInView(seen.islands, level);
  int32_t viewNumber = -1;
  std::vector<PierManager*> piers;
  for (auto* p : seen.piers) {
    if (view && p->islandController.get() != view) continue;
    viewNumber = p->islandNumber;
    if (PierIsOpen(*p, level) && !p->maxLvl()) piers.push_back(p);
  }
  // The black ship is paid in marks, not money: take it whenever there is one.
  for (auto* p : piers) {
    if (p->black && p->GetBlackMark() >= 1) {
      p->Upgrade();
      return true;
    }
  }
  // The next ship is the big step: save for the cheapest one not bought yet.
  PierManager* goal = nullptr;
  for (auto* p : piers) {
    if (!p->black && !p->shipExist() && (!goal || p->GetUpgradeCost() < goal->GetUpgradeCost())) goal = p;
  }
  if (goal && island.Money() >= goal->GetUpgradeCost()) {
    goal->Upgrade();
    return true;
  }
  const BigDigit limit = goal ? goal->GetUpgradeCost() / kSavingShare : island.Money();
  const BigDigit budget = std::min(island.Money(), limit);
  // Otherwise the cheapest affordable upgrade anywhere open, ships' details
  // and the islands' global upgrades alike.
  PierManager* bestPier = nullptr;
  for (auto* p : piers) {
    if (p->black || !p->shipExist()) continue;
    const BigDigit cost = p->GetUpgradeCost();
    if (cost <= budget && (!bestPier || cost < bestPier->GetUpgradeCost())) bestPier = p;
  }
  GlobalUpgradeButton* bestGlobal = nullptr;
  for (auto* g : seen.globals) {
    if (g->max() || (view && g->islandNumber != viewNumber)) continue;
    if (g->price() <= budget && (!bestGlobal || g->price() < bestGlobal->price())) bestGlobal = g;
  }
  if (bestGlobal && (!bestPier || bestGlobal->price() < bestPier->GetUpgradeCost())) {
    bestGlobal->Upgrade(*bestGlobal);
    return true;
  }
  if (bestPier) {
    bestPier->Upgrade();
    return true;
  }
  return false;
}

}  // namespace

bool TapObject(Scene& scene, GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  // A world object is seen through the camera.
  Vec2 at = Canvas::ViewOf(o).Apply(o.transform().WorldRect().center());
  GameObject* hit = scene.HitTest(at);
  if (!hit || (hit != &o && !o.IsChildOf(*hit) && !hit->IsChildOf(o))) return false;
  scene.PointerDown(at);
  scene.PointerUp(at);
  return true;
}

IslandController* OpenIslandInView(const std::vector<IslandController*>& islands, int32_t level) {
  IslandController* newest = nullptr;
  for (IslandController* c : islands) {
    if (level < c->minLevel) continue;
    const GameObject& o = c->gameObject();
    const Vec2 at = Canvas::ViewOf(o).Apply(o.transform().WorldRect().center());
    if (Screen::Shows(at)) return c;
    if (!newest || c->minLevel > newest->minLevel) newest = c;
  }
  return newest;
}

bool PierIsOpen(const PierManager& pier, int32_t level) {
  if (level < pier.minLvl) return false;
  return !pier.islandController || level >= pier.islandController->minLevel;
}

void Bot::Act(Scene& scene) {
  ++round_;
  Island& island = Island::Instance(scene);
  const Seen seen = Look(scene);
  // A window asking to collect something comes first, as it covers the rest.
  for (GameObject* o : seen.collect) {
    if (TapObject(scene, *o)) return;
  }
  for (auto* s : seen.levels) {
    if (s->button && s->button->activeInHierarchy()) {
      Press(scene, *s->button);
      return;
    }
  }
  // A player taps the island in view; the others keep paying on their own rhythm.
  if (IslandController* c = OpenIslandInView(seen.islands, island.Level())) {
    if (!TapObject(scene, c->gameObject())) c->Click();
  }
  if (Buy(scene, seen)) return;
  // Now and then the wheel of the island in view, while it has lifebuoys:
  // the black ships are paid in the marks it wins.
  if (round_ % 20 == 0 && island.Level() >= kWheelLevel) {
    IslandController* c = OpenIslandInView(seen.islands, island.Level());
    GameObject* page = c ? c->gameObject().parent() : nullptr;
    for (auto* w : seen.wheels) {
      if (page && w->gameObject().IsChildOf(*page) && w->lm && w->lm->gameObject().activeInHierarchy() &&
          w->lm->GetLifebuoy() >= 1 && !w->IsRolling()) {
        w->Roll();
        return;
      }
    }
  }
  if (round_ % 10 == 0) {
    for (auto* ship : seen.ships) {
      if (!ship->InRaid() && ship->IsRotate()) {
        ship->BeginRaid();
        ship->SendStatistic();
        break;
      }
    }
  }
}

}  // namespace cove
