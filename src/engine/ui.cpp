// Layout of UI elements.
#include "engine/ui.h"

#include "engine/game_object.h"

namespace cove {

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
