// Island stack placement and the glide to the current page.
#include "world/scroll_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/island.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "world/camera_scroll.h"
#include "world/game_level_fade_manager.h"

namespace cove {

namespace {

int32_t CountChildren(const GameObject& o) { return static_cast<int32_t>(o.childCount()); }

}  // namespace

void ScrollManager::Awake() {
  rect_ = &transform();
  island_ = &Island::Instance(scene());
}

int32_t ScrollManager::IslandIndex() const {
  // Without a step there is no page to divide into: the first page stays.
  if (level <= 0) return 0;
  int32_t index = island_->Level() / level;
  // A level past the last page shows the last page, not empty sea.
  if (childCount_ > 0) index = std::min(index, childCount_ - 1);
  index = std::max(index, 0);
  // Past the last island the stack still ends in pages that are not open (a
  // "COMING SOON" page): the view stays on the last island the player can play.
  while (index > 0 && !PageOpen(index)) --index;
  return index;
}

bool ScrollManager::PageOpen(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(gameObject().childCount())) return false;
  const GameObject* page = gameObject().child(static_cast<size_t>(index));
  const auto* lock = page ? page->GetComponentInChildren<GameLevelFadeManager>(true) : nullptr;
  return !lock || lock->unlocked() || island_->Level() >= lock->level;
}

int32_t ScrollManager::ViewIndex() const {
  const int32_t home = IslandIndex();
  return viewIndex_ >= 0 && viewIndex_ < home ? viewIndex_ : home;
}

float ScrollManager::TargetY() const {
  const int32_t index = ViewIndex();
  return unit * static_cast<float>(childCount_) - unit * static_cast<float>(index + 1);
}

void ScrollManager::Start() {
  childCount_ = CountChildren(gameObject());
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &ScrollManager::ComeHome);
  subscribed_ = true;
  const float y = TargetY();
  rect_->SetSizeDelta({0, unit * static_cast<float>(childCount_)});
  rect_->SetLocalPosition({rect_->localPosition().x, y, 0});
  if (!game) return;
  const float width = game->transform().rect().width;
  for (const auto& page : gameObject().children()) {
    page->transform().SetSizeWithCurrentAnchors(0, width);
  }
}

void ScrollManager::Center() {
  // A call from a window of the level-up queue means home, even while away.
  viewIndex_ = -1;
  StartRoutine(Glide());
}

void ScrollManager::ShowIsland(int32_t index) {
  childCount_ = CountChildren(gameObject());
  viewIndex_ = index >= 0 && index < IslandIndex() ? index : -1;
  StartRoutine(Glide());
}

void ScrollManager::ComeHome(const EventArgs&) {
  if (!away()) return;
  viewIndex_ = -1;
  StartRoutine(Glide());
}

void ScrollManager::OnDestroy() {
  if (!subscribed_) return;
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &ScrollManager::ComeHome);
  subscribed_ = false;
}

float ScrollManager::PageCentreAt(int32_t index, Vec3 now, Vec3 target) const {
  const GameObject* page = gameObject().child(static_cast<size_t>(index));
  if (!page) return 0;
  const Vec2 move{target.x - now.x, target.y - now.y};
  float worldMoveY = move.y;
  if (const RectTransform* parent = rect_->parent()) {
    const Affine p = parent->LocalToWorld();
    worldMoveY = p.b * move.x + p.d * move.y;
  }
  return page->transform().WorldRect().center().y + worldMoveY;
}

Routine ScrollManager::Glide() {
  childCount_ = CountChildren(gameObject());
  const int32_t index = ViewIndex();
  const Vec3 start = rect_->localPosition();
  const Vec3 target{start.x, TargetY(), start.z};
  const float step = static_cast<float>(Scene::kFixedDelta) * speed;
  const float snapDistance = 4 * speed;
  for (;;) {
    // A glide toward a page no longer wanted gives way to the newer one:
    // two glides toward different pages would pull the stack both ways.
    if (ViewIndex() != index) co_return;
    const Vec3 now = rect_->localPosition();
    const Vec3 direction = target - now;
    const float distance = direction.Length();
    const bool landed = distance <= snapDistance;
    if (landed) {
      rect_->SetLocalPosition(target);
    } else {
      // The step is in world units along the stack's own axes; the position
      // it changes lives in the parent's space.
      const Vec3 along = direction * (step / distance);
      constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
      const float a = transform().eulerAngles().z * kRad;
      const Vec2 world{along.x * std::cos(a) - along.y * std::sin(a),
                       along.x * std::sin(a) + along.y * std::cos(a)};
      Vec2 local = world;
      if (const RectTransform* parent = rect_->parent()) {
        const Affine inv = parent->LocalToWorld().Inverse();
        local = {inv.a * world.x + inv.c * world.y, inv.b * world.x + inv.d * world.y};
      }
      rect_->SetLocalPosition({now.x + local.x, now.y + local.y, now.z + along.z});
    }
    // The camera comes back over the page at the stack's own speed, so a
    // drag before or during the glide still ends with the page centred.
    bool cameraHome = true;
    if (cameraScroll && childCount_ > 0) {
      cameraHome = cameraScroll->FollowGlide(PageCentreAt(index, rect_->localPosition(), target), step);
    }
    if (landed && cameraHome) break;
    co_await NextFrame();
  }
}

void ScrollManager::Describe(Fields& f) const {
  f.Add("level", level);
  f.Add("speed", speed);
  f.Add("unit", unit);
  f.Add("childCount", childCount_);
  f.Add("islandIndex", island_ ? IslandIndex() : 0);
  f.Add("viewIndex", island_ ? ViewIndex() : 0);
}

}  // namespace cove
