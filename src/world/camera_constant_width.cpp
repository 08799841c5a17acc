// Fitting the camera to the screen's shape.
#include "world/camera_constant_width.h"

#include <cmath>

#include "engine/game_object.h"

namespace cove {

namespace {

bool UsableRatio(float r) { return std::isfinite(r) && r > 0; }

}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  // Single precision with these constants, so the size matches to the bit.
  const float hFovInRads = hFovInDeg * 0.017453292f;
  const float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
  return vFovInRads * 57.29578f;
}

void CameraConstantWidth::Start() {
  componentCamera_ = gameObject().GetComponent<Camera>();
  if (!componentCamera_) return;
  initialSize_ = componentCamera_->orthographicSize;
  targetAspect_ = DefaultResolution.x / DefaultResolution.y;
  initialFov_ = componentCamera_->fieldOfView;
  horizontalFov_ = CalcVerticalFov(initialFov_, 1 / targetAspect_);
}

void CameraConstantWidth::Update() {
  Camera* cam = componentCamera_.get();
  if (!cam) return;
  const float aspect = cam->aspect();
  // A reference screen or a screen without a width or height would turn the
  // camera's size into infinity or NaN; the camera keeps what it has instead.
  if (!UsableRatio(aspect) || !UsableRatio(targetAspect_)) return;
  const float blend = Clamp01(WidthOrHeight);
  if (cam->orthographic) {
    const float constantWidthSize = initialSize_ * (targetAspect_ / aspect);
    cam->orthographicSize = Lerp(constantWidthSize, initialSize_, blend);
  } else {
    const float constantWidthFov = CalcVerticalFov(horizontalFov_, aspect);
    cam->fieldOfView = Lerp(constantWidthFov, initialFov_, blend);
  }
}

void CameraConstantWidth::Describe(Fields& f) const {
  f.Add("DefaultResolutionX", DefaultResolution.x);
  f.Add("DefaultResolutionY", DefaultResolution.y);
  f.Add("WidthOrHeight", WidthOrHeight);
  f.Add("initialSize", initialSize_);
  f.Add("targetAspect", targetAspect_);
  f.Add("initialFov", initialFov_);
  f.Add("horizontalFov", horizontalFov_);
}

}  // namespace cove
