// CameraScroll: the player drags the camera up and down inside a band, the
// camera coasts after release, and IslandsMapSwap moves it between the islands
// and the map behind a shrinking and growing mask. Each place remembers where
// the camera was left.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

enum class Place : int32_t { ISLANDS = 0, MAP = 1 };

class CameraScroll : public Component {
 public:
  COVE_COMPONENT(CameraScroll)

  // Mask timings of a swap (seconds) and the mask's open scale.
  static constexpr float kMaskShrink = 0.5f;
  static constexpr float kJumpAfter = 0.6f;
  static constexpr float kMaskGrow = 0.5f;
  static constexpr float kUnlockAfter = 1.2f;
  static constexpr float kMaskOpenScale = 15.0f;

  // Scene configuration.
  float speed = 1;
  float maxYPosIslands = 63;
  float maxYPosMap = 40;
  float inertia = 0.1f;
  Ref<GameObject> cameraTransform;
  Ref<GameObject> mask;
  Vec2 islandsPos{};
  Vec2 mapPos{};

  // Bound to the swap control.
  void IslandsMapSwap();

  // The clamp rule of the current place.
  float ClampY(float y) const;

  // The island stack's glide: moves the islands view toward y by at most
  // maxStep world units (the camera itself; while the map is shown, the
  // position remembered for the islands, at once). True once it is there;
  // a camera that lands stops coasting.
  bool FollowGlide(float y, float maxStep);

  float velocity() const { return velocity_; }
  bool dragged() const { return dragged_; }
  bool swapped() const { return swapped_; }
  Place place() const { return place_; }
  Vec3 islandsPosition() const { return islandsPosition_; }
  Vec3 mapPosition() const { return mapPosition_; }

  void Awake() override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Describe(Fields& f) const override;

 private:
  // One frame of dragging: the axis is the pointer's vertical speed over the
  // movement gathered since the last step.
  void DragStep();
  float WorldPerCanvasUnit() const;
  void MoveCameraBy(float dy);

  float velocity_ = 0;
  bool dragged_ = false;
  bool swapped_ = false;
  Place place_ = Place::ISLANDS;
  Vec3 islandsPosition_{};
  Vec3 mapPosition_{};
  float pendingDrag_ = 0;  // pointer movement (design units, y up) not yet stepped
  bool pendingMove_ = false;
  bool jumpPending_ = false;  // a swap has not moved the camera yet
};

}  // namespace cove
