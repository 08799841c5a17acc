// The top menu's fit to the safe area.
#include "progression/top_menu.h"

#include "engine/scene.h"

namespace cove {

void TopMenu::Start() {
  const Screen& screen = scene().screen();
  // A safe area that stops short of the top edge means a notch: the menu
  // then takes the top 8.75 % of its parent instead of its authored place.
  if (screen.safeArea.yMax() != static_cast<float>(screen.height)) {
    RectTransform& r = rect ? rect->transform() : transform();
    r.SetAnchorMin({0.0f, 0.9125f});
    r.SetAnchorMax({1.0f, 1.0f});
    r.SetOffsetMin({0.0f, 0.0f});
    r.SetOffsetMax({0.0f, 0.0f});
  }
  SetEnabled(false);
}

}  // namespace cove
