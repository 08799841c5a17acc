// The headless bot's choices.
#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/island.h"
#include "engine/canvas.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "model/global_upgrade_record.h"
#include "model/ship_detail.h"
#include "progression/screen_level.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

// The lucky wheel opens at this level.
constexpr int32_t kWheelLevel = 2;

// What one round looks at: what of the index is alive and active now.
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
void Add(GameObject& o, std::vector<Ref<T>>& to) {
  if (auto* c = o.GetComponent<T>()) to.emplace_back(c);
}

template <class T>
void Live(const std::vector<Ref<T>>& from, std::vector<T*>& to) {
  for (const Ref<T>& r : from) {
    if (T* c = r.get(); c && c->isActiveAndEnabled()) to.push_back(c);
  }
}

Seen Look(const Bot::Index& index) {
  Seen s;
  for (const Ref<GameObject>& r : index.collect) {
    if (GameObject* o = r.get(); o && o->activeInHierarchy()) s.collect.push_back(o);
  }
  Live(index.levels, s.levels);
  Live(index.islands, s.islands);
  Live(index.piers, s.piers);
  Live(index.globals, s.globals);
  Live(index.wheels, s.wheels);
  // In the order of the tree, as a player sees them: a new ship goes first
  // among its island's ships.
  struct Placed {
    size_t parent, at;
    Ship* ship;
  };
  std::vector<const GameObject*> parents;
  std::vector<Placed> placed;
  for (PierManager* p : s.piers) {
    Ship* ship = p->ship();
    const GameObject* o = p->shipObject();
    if (!ship || !o || !ship->isActiveAndEnabled()) continue;
    const GameObject* parent = o->parent();
    const size_t rank = static_cast<size_t>(std::find(parents.begin(), parents.end(), parent) - parents.begin());
    if (rank == parents.size()) parents.push_back(parent);
    size_t at = 0;
    if (parent) {
      const auto& children = parent->children();
      while (at < children.size() && children[at].get() != o) ++at;
    }
    placed.push_back({rank, at, ship});
  }
  std::sort(placed.begin(), placed.end(),
            [](const Placed& x, const Placed& y) { return std::tie(x.parent, x.at) < std::tie(y.parent, y.at); });
  for (const Placed& x : placed) s.ships.push_back(x.ship);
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

// What a pier's next purchase is, for the report.
Purchase PierPurchase(const PierManager& p) {
  Purchase bought;
  bought.island = p.islandNumber;
  bought.what = p.DisplayName();
  bought.marks = p.black;
  bought.price = p.black ? BigDigit(1) : p.GetUpgradeCost();
  if (const int k = p.NextDetail(); p.shipExist() && k != kNoDetail) {
    const auto i = static_cast<size_t>(k);
    bought.kind = Purchase::Kind::Detail;
    bought.what += " " + p.details[i].name;
    bought.step = p.Levels()[i] + 1;
  }
  return bought;
}

Purchase GlobalPurchase(const GlobalUpgradeButton& g) {
  Purchase bought;
  bought.kind = Purchase::Kind::Upgrade;
  bought.island = g.islandNumber;
  bought.what = g.descriptionName.empty() ? g.modifierName : g.descriptionName;
  bought.step = g.Record().level() + 1;
  bought.price = g.price();
  return bought;
}

// The piers and upgrades that can sell now on the island in view.
struct Offers {
  std::vector<PierManager*> piers;
  std::vector<GlobalUpgradeButton*> globals;
};

Offers OnOffer(const Seen& seen, int32_t level) {
  // Only the island in view can be reached: its SHIPS button and upgrades
  // are on its page, and the view does not go back to earlier islands.
  const IslandController* view = OpenIslandInView(seen.islands, level);
  int32_t viewNumber = -1;
  Offers offers;
  for (auto* p : seen.piers) {
    if (view && p->islandController.get() != view) continue;
    viewNumber = p->islandNumber;
    if (PierIsOpen(*p, level) && !p->maxLvl()) offers.piers.push_back(p);
  }
  for (auto* g : seen.globals) {
    if (!g->max() && (!view || g->islandNumber == viewNumber)) offers.globals.push_back(g);
  }
  return offers;
}

bool AnyAffordable(const Offers& offers, const BigDigit& money) {
  for (const auto* p : offers.piers) {
    if (p->black ? p->GetBlackMark() >= 1 : money >= p->GetUpgradeCost()) return true;
  }
  return std::any_of(offers.globals.begin(), offers.globals.end(),
                     [&](const GlobalUpgradeButton* g) { return money >= g->price(); });
}

// Makes at most one purchase; true when it did.
bool Buy(Island& island, const Offers& offers, const std::function<void(const Purchase&)>& told) {
  const auto& piers = offers.piers;
  auto buyPier = [&](PierManager& p) {
    const Purchase what = PierPurchase(p);
    const int32_t before = p.shipExist() ? p.ShipLevel() : 0;
    p.Upgrade();
    if (told && (p.shipExist() ? p.ShipLevel() : 0) != before) told(what);
    return true;
  };
  // The black ship is paid in marks, not money: take it whenever there is one.
  for (auto* p : piers) {
    if (p->black && p->GetBlackMark() >= 1) return buyPier(*p);
  }
  // The next ship is the big step: save for the cheapest one not bought yet.
  PierManager* goal = nullptr;
  for (auto* p : piers) {
    if (!p->black && !p->shipExist() && (!goal || p->GetUpgradeCost() < goal->GetUpgradeCost())) goal = p;
  }
  if (goal && island.Money() >= goal->GetUpgradeCost()) return buyPier(*goal);
  const BigDigit limit = goal ? goal->GetUpgradeCost() / kSavingShare : island.Money();
  const BigDigit budget = std::min(island.Money(), limit);
  // Otherwise the cheapest affordable upgrade, ships' details and the
  // island's global upgrades alike.
  PierManager* bestPier = nullptr;
  for (auto* p : piers) {
    if (p->black || !p->shipExist()) continue;
    const BigDigit cost = p->GetUpgradeCost();
    if (cost <= budget && (!bestPier || cost < bestPier->GetUpgradeCost())) bestPier = p;
  }
  GlobalUpgradeButton* bestGlobal = nullptr;
  for (auto* g : offers.globals) {
    if (g->price() <= budget && (!bestGlobal || g->price() < bestGlobal->price())) bestGlobal = g;
  }
  if (bestGlobal && (!bestPier || bestGlobal->price() < bestPier->GetUpgradeCost())) {
    const Purchase what = GlobalPurchase(*bestGlobal);
    const int32_t before = bestGlobal->Record().level();
    bestGlobal->Upgrade(*bestGlobal);
    if (told && bestGlobal->Record().level() != before) told(what);
    return true;
  }
  if (bestPier) return buyPier(*bestPier);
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

const Bot::Index& Bot::IndexOf(Scene& scene) {
  if (indexed_ == &scene && anchor_) return index_;
  index_ = {};
  scene.ForEachObject([&](GameObject& o) {
    const std::string& n = o.name();
    if (n == "Collect" || n == "Claim" || n == "Ok") index_.collect.emplace_back(&o);
    Add(o, index_.levels);
    Add(o, index_.islands);
    Add(o, index_.piers);
    Add(o, index_.globals);
    Add(o, index_.wheels);
  });
  indexed_ = &scene;
  anchor_ = scene.roots().empty() ? nullptr : scene.roots().front().get();
  return index_;
}

void Bot::Act(Scene& scene) {
  ++round_;
  Island& island = Island::Instance(scene);
  const Seen seen = Look(IndexOf(scene));
  const Offers offers = OnOffer(seen, island.Level());
  affordable_ = AnyAffordable(offers, island.Money());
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
  if (Buy(island, offers, onPurchase)) {
    // What is left may still be affordable: then there is no wait at all.
    affordable_ = AnyAffordable(OnOffer(seen, island.Level()), island.Money());
    return;
  }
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
