// The bonus spawner: weighted choice of a kind, placement on free points, and
// the spawning routine.
#include "rewards/bonus_generator.h"

#include <algorithm>
#include <string>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "fleet/bonus_point.h"

namespace cove {

namespace {

// A point can take a bonus while it exists, is shown and holds none.
bool IsFree(const Ref<BonusPoint>& p) {
  return p && !p->active && !p->destroyed() && p->gameObject().activeInHierarchy();
}

Ref<BonusPoint> TakeRandom(Random& random, std::vector<Ref<BonusPoint>>& points) {
  const int32_t i = random.Range(0, static_cast<int32_t>(points.size()));
  Ref<BonusPoint> p = points[static_cast<size_t>(i)];
  points.erase(points.begin() + i);
  return p;
}

}  // namespace

Island& BonusGenerator::Store() const { return Island::Instance(scene()); }

void BonusGenerator::OnEnable() {
  curDelay_ = bonusDelay;
  StopRoutine(spawner_);
  spawner_ = StartRoutine(BonusSpawner());
}

void BonusGenerator::OnDisable() { StopRoutine(spawner_); }

const cove::Bonus* BonusGenerator::RandomBonus() const {
  if (bonuses.empty()) return nullptr;
  const int32_t level = Store().Level();
  std::vector<const cove::Bonus*> unlocked;
  int32_t total = 0;
  for (const cove::Bonus& b : bonuses) {
    if (b.unlockLevel <= level) {
      unlocked.push_back(&b);
      total += b.chance;
    }
  }
  if (unlocked.empty()) return nullptr;
  int32_t r = total > 0 ? scene().random().Range(0, total) : 0;
  for (const cove::Bonus* b : unlocked) {
    if (r < b->chance) return b;
    r -= b->chance;
  }
  // Only reached when the weights are not positive.
  return unlocked.back();
}

std::vector<Ref<BonusPoint>> BonusGenerator::FreePoints() const {
  std::vector<BonusPoint*> all;
  gameObject().GetComponentsInChildren(all, false);
  std::vector<Ref<BonusPoint>> free;
  for (BonusPoint* p : all) {
    if (!p->active) free.emplace_back(p);
  }
  return free;
}

void BonusGenerator::SetBonus(RectTransform& point, const Template& t) {
  // A kind without an object would throw out of the frame loop; it places nothing.
  if (!t) return;
  GameObject& bonus = scene().Instantiate(t, "Bonus", &point.gameObject());
  bonus_ = &bonus;
  RectTransform& tr = bonus.transform();
  const Vec2 size = tr.size();
  Random& random = scene().random();
  const float x = random.Range(-size.x / 2, size.x / 2);
  const float y = random.Range(-size.y / 2, size.y / 2);
  tr.SetLocalPosition(Vec3{x, y, tr.localPosition().z});
  if (auto* bp = point.gameObject().GetComponent<BonusPoint>()) bp->active = true;
}

void BonusGenerator::Place(int32_t count, const std::function<const Template*()>& kind) {
  if (count <= 0) return;
  std::vector<Ref<BonusPoint>> free = FreePoints();
  int32_t placed = 0;
  while (!free.empty() && placed < count) {
    Ref<BonusPoint> point = TakeRandom(scene().random(), free);
    if (!IsFree(point)) continue;
    const Template* t = kind();
    if (!t || !*t) continue;
    SetBonus(point->transform(), *t);
    ++placed;
  }
}

void BonusGenerator::Bonus(int32_t bonus, int32_t count) {
  if (bonus < 0 || static_cast<size_t>(bonus) >= bonuses.size()) return;
  Place(count, [this, bonus] { return &bonuses[static_cast<size_t>(bonus)].template_; });
}

void BonusGenerator::InstantiateRandomBonus(int32_t count) {
  Place(count, [this]() -> const Template* {
    const cove::Bonus* b = RandomBonus();
    return b ? &b->template_ : nullptr;
  });
}

Routine BonusGenerator::BonusSpawner() {
  co_await WaitSeconds(curDelay_);
  for (;;) {
    std::vector<Ref<BonusPoint>> snapshot = FreePoints();
    if (snapshot.empty()) {
      co_await WaitSeconds(curDelay_);
      continue;
    }
    while (!snapshot.empty()) {
      co_await WaitSeconds(curDelay_);
      // While we waited, other placements (offline reward, wheel, tutorial)
      // may have taken points of the snapshot, or points were hidden or
      // removed: one bonus per point, so those are skipped.
      std::erase_if(snapshot, [](const Ref<BonusPoint>& p) { return !IsFree(p); });
      if (snapshot.empty()) break;
      Ref<BonusPoint> point = TakeRandom(scene().random(), snapshot);
      if (const cove::Bonus* kind = RandomBonus()) SetBonus(point->transform(), kind->template_);
    }
    co_await WaitSeconds(curDelay_);
  }
}

void BonusGenerator::Describe(Fields& f) const {
  f.Add("bonusDelay", bonusDelay);
  f.Add("curDelay", curDelay_);
  std::vector<std::string> names;
  names.reserve(bonuses.size());
  for (const cove::Bonus& b : bonuses) names.push_back(b.name);
  f.Add("bonuses", std::move(names));
  f.Add("_bonus", bonus_ ? bonus_->Path() : std::string());
}

}  // namespace cove
