// The bonus beam: four rays fanned ahead of a circling ship, a line to the
// first bonus they meet, and the level lock that ends it.
#include "fleet/ship_bonus_lighting.h"

#include <cmath>
#include <numbers>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "fleet/bonus_behavior.h"

namespace cove {

namespace {

// The beams' shared switch, one per running game.
struct BeamLock {
  bool locked = false;
};

constexpr float kBeamAlpha = 8.0f / 255.0f;

void Relock(Scene& scene) {
  scene.Shared<BeamLock>().locked = Island::Instance(scene).Level() >= ShipBonusLighting::disableLevel;
}

// The object's own axes in the world, from its rotation alone: a mirrored
// picture (negative scale) still looks the way it sails.
Vec2 UpOf(const RectTransform& t) {
  const float a = t.eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
  return {-std::sin(a), std::cos(a)};
}
Vec2 RightOf(const RectTransform& t) {
  const float a = t.eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(a), std::sin(a)};
}

Vec2 Normalised(Vec2 v) {
  const float len = v.Length();
  return len > 0 ? v / len : v;
}

}  // namespace

bool ShipBonusLighting::locked(Scene& scene) { return scene.Shared<BeamLock>().locked; }

void ShipBonusLighting::OnLevelUp(const EventArgs&) { Relock(scene()); }

void ShipBonusLighting::Start() {
  Relock(scene());
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &ShipBonusLighting::OnLevelUp);
  if (line && shipClick) {
    Color c = shipClick->color;
    c.a = kBeamAlpha;
    line->startColor = c;
    line->endColor = c;
  }
}

BonusBehavior* ShipBonusLighting::Look(bool direction) const {
  const Vec2 origin = transform().position().xy();
  const Vec2 up = UpOf(transform()), right = RightOf(transform());
  const float s = direction ? 1.0f : -1.0f;
  for (float k : {red, blue, green, yellow}) {
    const Vec2 dir = Normalised(-up * distance + right * (k * s));
    auto hit = scene().physics().Raycast(scene(), origin, dir, distance, mask);
    if (!hit || !hit->object) continue;
    if (auto* b = hit->object->GetComponent<BonusBehavior>()) return b;
  }
  return nullptr;
}

void ShipBonusLighting::HideBeam() {
  if (line && line->enabled()) line->SetEnabled(false);
}

void ShipBonusLighting::Update() {
  // The rest of this frame still runs once the beams are over.
  const bool remove = locked(scene());
  Ship* ship = shipClick ? shipClick->ship.get() : nullptr;
  bool drawn = false;
  if (ship && ship->IsRotate()) {
    if (BonusBehavior* target = Look(ship->Direction())) {
      if (bh_.get() != target) {
        if (bh_) bh_->SetLighting(false);
        bh_ = target;
      }
    } else if (bh_) {
      bh_->SetLighting(false);
      bh_.reset();
    }
    if (bh_ && line) {
      const Vec3 p = line->transform().position();
      const float reach = (p - bh_->transform().position()).Length();
      const Vec2 up = UpOf(transform());
      line->start = p;
      line->end = p - Vec3(up * reach);
      if (!line->enabled()) line->SetEnabled(true);
      drawn = true;
    }
  }
  if (!drawn) HideBeam();
  if (remove) {
    // The engine cannot take a single component off its object; switched off
    // with its beam hidden, it is gone for the player all the same.
    HideBeam();
    SetEnabled(false);
  }
}

void ShipBonusLighting::Describe(Fields& f) const {
  f.Add("red", red);
  f.Add("blue", blue);
  f.Add("green", green);
  f.Add("yellow", yellow);
  f.Add("distance", distance);
  f.Add("_bh", bh_ ? bh_->gameObject().Path() : std::string());
  f.Add("locked", locked(scene()));
}

}  // namespace cove
