// World and screen canvases.
#include "engine/canvas.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

const Canvas* Canvas::WorldCanvasAt(const GameObject& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c && c->worldSpace ? c : nullptr;
}

Affine Canvas::ViewOf(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent()) {
    if (WorldCanvasAt(*at)) {
      const Camera* camera = Camera::Main(at->scene());
      return camera ? camera->WorldToCanvas() : Affine{};
    }
  }
  return Affine{};
}

Rect Canvas::ScreenRect(const GameObject& o) {
  const Affine m = ViewOf(o) * o.transform().LocalToWorld();
  const Rect r = o.transform().rect();
  const Vec2 corners[] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                          m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::Describe(Fields& f) const {
  f.Add("worldSpace", worldSpace);
  f.Add("sortOrder", sortOrder);
}

}  // namespace cove
