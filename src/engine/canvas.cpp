// World and screen canvases.
#include "engine/canvas.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

// Places objects on the design canvas: it climbs the parents in search of a world canvas and, when
// one is found, applies the main camera's map after the object's own.
const Canvas* Canvas::WorldCanvasAt(const GameObject& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c && c->worldSpace ? c : nullptr;
}

Affine Canvas::ViewOf(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent()) {
    // A screen canvas does not stop the climb, so one nested under a world canvas still goes
    // through the camera.
    if (WorldCanvasAt(*at)) {
      const Camera* camera = Camera::Main(at->scene());
      return camera ? camera->WorldToCanvas() : Affine{};
    }
  }
  return Affine{};
}

Rect Canvas::ScreenRect(const GameObject& o) {
  return BoundsOf(ViewOf(o) * o.transform().LocalToWorld(), o.transform().rect());
}

void Canvas::Describe(Fields& f) const {
  f.Add("worldSpace", worldSpace);
  f.Add("sortOrder", sortOrder);
}

}  // namespace cove
