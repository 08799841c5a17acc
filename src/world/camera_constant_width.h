// CameraConstantWidth: keeps the visible width of the world the same on every
// screen shape (or blends toward keeping the height), for an orthographic or
// a perspective camera.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class CameraConstantWidth : public Component {
 public:
  COVE_COMPONENT(CameraConstantWidth)

  // Scene configuration.
  Vec2 DefaultResolution{720, 1280};
  // 0 keeps the width constant, 1 keeps the starting size or field of view.
  float WidthOrHeight = 0;

  // Vertical field of view (degrees) for a horizontal one at this width / height.
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  const Ref<Camera>& componentCamera() const { return componentCamera_; }
  float initialSize() const { return initialSize_; }
  float targetAspect() const { return targetAspect_; }
  float initialFov() const { return initialFov_; }
  float horizontalFov() const { return horizontalFov_; }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Ref<Camera> componentCamera_;
  float initialSize_ = 0;
  float targetAspect_ = 0;
  float initialFov_ = 0;
  float horizontalFov_ = 120;
};

}  // namespace cove
