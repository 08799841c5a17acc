// The camera's view rectangle and its mappings.
#include "engine/camera.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

float Camera::aspect() const {
  const Screen& s = scene().screen();
  if (s.width <= 0 || s.height <= 0) return Screen::kDesignWidth / Screen::kDesignHeight;
  return static_cast<float>(s.width) / static_cast<float>(s.height);
}

Rect Camera::ViewRect() const {
  const Vec2 c = transform().position().xy();
  const float h = orthographicSize;
  const float w = orthographicSize * aspect();
  return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
  const Rect v = ViewRect();
  // A camera of size 0 sees nothing; every point maps to the centre rather
  // than to a division by zero.
  if (v.width == 0 || v.height == 0) return {0.5f, 0.5f};
  return {(world.x - v.x) / v.width, (world.y - v.y) / v.height};
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
  const Rect v = ViewRect();
  return {v.x + viewport.x * v.width, v.y + viewport.y * v.height};
}

Affine Camera::WorldToCanvas() const {
  const Rect v = ViewRect();
  if (v.width == 0 || v.height == 0) return Affine{0, 0, 0, 0, 0, 0};
  const float sx = Screen::kDesignWidth / v.width, sy = Screen::kDesignHeight / v.height;
  const Vec2 c{v.x + v.width / 2, v.y + v.height / 2};
  return {sx, 0, 0, sy, -c.x * sx, -c.y * sy};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
  return ViewportToWorld({canvas.x / Screen::kDesignWidth + 0.5f, canvas.y / Screen::kDesignHeight + 0.5f});
}

Camera* Camera::Main(const Scene& scene) {
  Camera* found = nullptr;
  scene.ForEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
  });
  return found;
}

void Camera::Describe(Fields& f) const {
  f.Add("orthographic", orthographic);
  f.Add("orthographicSize", orthographicSize);
  f.Add("fieldOfView", fieldOfView);
  f.Add("aspect", aspect());
}

}  // namespace cove
