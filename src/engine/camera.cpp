// The camera's view rectangle and its mappings.
#include "engine/camera.h"

#include <memory>
#include <vector>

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

namespace {

// The first enabled camera on an active object in tree order, among these
// objects and below them.
Camera* FirstCamera(const std::vector<std::unique_ptr<GameObject>>& objects) {
  for (auto& o : objects) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    if (Camera* c = FirstCamera(o->children())) return c;
  }
  return nullptr;
}

}  // namespace

Camera* Camera::Main(const Scene& scene) {
  // Every hit test and screen position asks, and a walk of the whole tree
  // each time was most of the cost of a tap. With one camera enabled, as a
  // game has, that one is the answer; with several, tree order decides.
  Camera* only = nullptr;
  int live = 0;
  for (const Ref<Component>& r : scene.enabledCameras()) {
    if (Component* c = r.get(); c && c->isActiveAndEnabled() && !c->gameObject().destroyed()) {
      only = static_cast<Camera*>(c);
      ++live;
    }
  }
  return live == 1 ? only : FirstCamera(scene.roots());
}

void Camera::OnEnable() { scene().enabledCameras().emplace_back(this); }

void Camera::OnDisable() {
  auto& cameras = scene().enabledCameras();
  std::erase_if(cameras, [&](const Ref<Component>& r) { return !r || r.get() == this; });
}

void Camera::Describe(Fields& f) const {
  f.Add("orthographic", orthographic);
  f.Add("orthographicSize", orthographicSize);
  f.Add("fieldOfView", fieldOfView);
  f.Add("aspect", aspect());
}

}  // namespace cove
