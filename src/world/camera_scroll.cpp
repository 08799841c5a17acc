// Camera dragging, coasting and the islands / map swap.
#include "world/camera_scroll.h"

#include "engine/sound.h"
#include "core/game_sounds.h"
#include <cmath>

#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/tween.h"

namespace cove {

namespace {

// Below lo gives lo, else above hi gives hi: a band configured upside down
// still gives a defined answer, where std::clamp would not.
float ClampTo(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

void CameraScroll::Awake() {
  const float z = cameraTransform ? cameraTransform->transform().position().z : 0.0f;
  islandsPosition_ = Vec3(islandsPos, z);
  mapPosition_ = Vec3(mapPos, z);
}

float CameraScroll::ClampY(float y) const {
  y = ClampTo(y, 0, maxYPosIslands);
  return place_ == Place::MAP ? ClampTo(y, 0, maxYPosMap) : ClampTo(y, 0, maxYPosIslands);
}

void CameraScroll::MoveCameraBy(float dy) {
  if (!cameraTransform) return;
  RectTransform& t = cameraTransform->transform();
  const Vec3 p = t.position();
  t.SetPosition({p.x, ClampY(p.y + dy), p.z});
}

bool CameraScroll::FollowGlide(float y, float maxStep) {
  const float to = ClampTo(y, 0, maxYPosIslands);
  // Until a swap's jump the camera still shows the place being left.
  if (place_ != Place::ISLANDS || jumpPending_) {
    islandsPosition_.y = to;
    return true;
  }
  if (!cameraTransform) return true;
  RectTransform& t = cameraTransform->transform();
  const Vec3 p = t.position();
  const float way = to - p.y;
  if (std::fabs(way) > maxStep) {
    t.SetPosition({p.x, p.y + (way > 0 ? maxStep : -maxStep), p.z});
    return false;
  }
  t.SetPosition({p.x, to, p.z});
  velocity_ = 0;
  return true;
}

void CameraScroll::OnPointerDown(const PointerEvent&) {
  dragged_ = true;
  pendingDrag_ = 0;
  pendingMove_ = false;
}

// A drag that began on a tap-only object over the sea (a locked page's
// overlay) comes here without a press: it holds the camera all the same.
void CameraScroll::OnBeginDrag(const PointerEvent& e) {
  if (!dragged_) OnPointerDown(e);
}

void CameraScroll::OnEndDrag(const PointerEvent& e) { OnPointerUp(e); }

void CameraScroll::OnDrag(const PointerEvent& e) {
  if (!dragged_) return;  // a drag that began on something else
  pendingDrag_ += e.delta.y;
  pendingMove_ = true;
}

void CameraScroll::OnPointerUp(const PointerEvent&) {
  // Movement that arrived together with the release is still the last drag
  // step, so the camera coasts on it.
  if (dragged_ && pendingMove_) DragStep();
  dragged_ = false;
}

float CameraScroll::WorldPerCanvasUnit() const {
  // The pointer moves over the design canvas; the camera shows
  // 2 x orthographicSize world units over its height.
  const Camera* camera = cameraTransform ? cameraTransform->GetComponent<Camera>() : nullptr;
  if (!camera || !camera->orthographic) return 1.0f;
  return 2.0f * camera->orthographicSize / Screen::kDesignHeight;
}

void CameraScroll::DragStep() {
  const float dt = scene().deltaTime();
  // The axis is the finger's vertical speed in world units, so that at a
  // speed of 1 the world follows the finger.
  const float axis = dt > 0 ? pendingDrag_ * WorldPerCanvasUnit() / dt : 0.0f;
  pendingDrag_ = 0;
  pendingMove_ = false;
  velocity_ = -(axis * speed * dt);
  MoveCameraBy(velocity_);
}

void CameraScroll::Update() {
  // Until a swap's jump the iris is open on the place being left: the view
  // holds still there (a coast or a drag would be clamped to the other
  // place's band and jump).
  if (jumpPending_) return;
  if (dragged_) {
    DragStep();
    return;
  }
  // Damped per frame, not per second: the coasting feel is tuned that way.
  MoveCameraBy(velocity_);
  velocity_ *= inertia;
}

void CameraScroll::IslandsMapSwap() {
  if (swapped_) return;
  swapped_ = true;
  PlaySound(scene(), GameSounds::kSwitch);
  const Vec3 here = cameraTransform ? cameraTransform->transform().position() : Vec3{};
  velocity_ = 0;
  if (place_ == Place::ISLANDS) {
    if (cameraTransform) islandsPosition_ = here;
    place_ = Place::MAP;
  } else {
    if (cameraTransform) mapPosition_ = here;
    place_ = Place::ISLANDS;
  }

  Tweens& tw = scene().tweens();
  GameObject* self = &gameObject();
  if (mask) tw.LocalScale(*mask, {0, 0, 0}, kMaskShrink).SetEase(Ease::Linear);
  jumpPending_ = true;
  tw.DelayedCall(kJumpAfter, [this] {
    jumpPending_ = false;
    if (!cameraTransform) return;
    cameraTransform->transform().SetPosition(place_ == Place::MAP ? mapPosition_ : islandsPosition_);
  }, self);
  tw.DelayedCall(kJumpAfter, [this] {
    if (mask) scene().tweens().LocalScale(*mask, {kMaskOpenScale, kMaskOpenScale, kMaskOpenScale}, kMaskGrow);
  }, self);
  tw.DelayedCall(kUnlockAfter, [this] { swapped_ = false; }, self);
}

void CameraScroll::Describe(Fields& f) const {
  f.Add("velocity", velocity_);
  f.Add("dragged", dragged_);
  f.Add("swapped", swapped_);
  f.Add("place", static_cast<int32_t>(place_));
  f.Add("islandsPositionX", islandsPosition_.x);
  f.Add("islandsPositionY", islandsPosition_.y);
  f.Add("islandsPositionZ", islandsPosition_.z);
  f.Add("mapPositionX", mapPosition_.x);
  f.Add("mapPositionY", mapPosition_.y);
  f.Add("mapPositionZ", mapPosition_.z);
}

}  // namespace cove
