// Layout of UI elements.
#include "engine/ui.h"

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/screen.h"

namespace cove {

bool Modal::IsOpen() const {
  if (!isActiveAndEnabled()) return false;
  const Rect r = Canvas::ScreenRect(gameObject());
  const float w = Screen::kDesignWidth / 2, h = Screen::kDesignHeight / 2;
  return r.xMax() > -w && r.xMin() < w && r.yMax() > -h && r.yMin() < h;
}

void VerticalLayoutGroup::Update() {
  // Children hang from the top edge of this rectangle, each below the last.
  auto& me = transform();
  float y = me.rect().yMax();
  for (auto& c : gameObject().children()) {
    if (!c->activeSelf() || c->destroyed()) continue;
    auto& t = c->transform();
    float h = t.rect().height;
    Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, y - h * (1 - t.pivot().y), p.z});
    y -= h + spacing;
  }
}

}  // namespace cove
