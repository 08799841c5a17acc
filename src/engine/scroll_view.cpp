// Scroll view dragging and coasting.
#include "engine/scroll_view.h"

#include <cmath>

#include "engine/scene.h"

namespace cove {

// Turns pointer drags into movement of the content object and lets it glide on after release.
// OnDrag shifts the content and blends each movement into velocity_, which Update spends once
// OnEndDrag has cleared dragging_. Deltas arrive in world space, so they first pass through the
// inverse of the parent's transform, without its translation.
Vec2 ScrollView::ToContentSpace(Vec2 worldDelta) const {
  GameObject* parent = content ? content->parent() : nullptr;
  if (!parent) return worldDelta;
  Affine inv = parent->transform().LocalToWorld().Inverse();
  return {inv.a * worldDelta.x + inv.c * worldDelta.y, inv.b * worldDelta.x + inv.d * worldDelta.y};
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
  auto list = onBegin_;
  for (auto& f : list) f();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!content) return;
  Vec2 d = ToContentSpace(e.delta);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  auto& t = content->transform();
  t.SetAnchoredPosition(t.anchoredPosition() + d);
  float dt = scene().deltaTime();
  if (dt > 0) {
    // Smoothed like a hand: the newest movement counts most.
    Vec2 v = d / dt;
    // With a steady 100 units a second from rest this gives 50, 75, 87.5.
    velocity_ = Lerp(velocity_, v, 0.5f);
  }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  auto list = onEnd_;
  for (auto& f : list) f();
}

void ScrollView::Update() {
  if (dragging_ || !content) return;
  float dt = scene().deltaTime();
  if (!inertia) {
    velocity_ = {};
    return;
  }
  // Decay by multiplication never quite reaches zero, so below one unit a second on both axes the
  // glide is cut off.
  if (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1) {
    velocity_ = {};
    return;
  }
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  auto& t = content->transform();
  t.SetAnchoredPosition(t.anchoredPosition() + velocity_ * dt);
}

void ScrollView::Describe(Fields& f) const {
  f.Add("velocityX", velocity_.x);
  f.Add("velocityY", velocity_.y);
  f.Add("inertia", inertia);
  f.Add("dragging", dragging_);
}

}  // namespace cove
