// Every control of the shipped scene big enough for a finger and every text
// big enough to read on the narrowest phone the game is laid out for: 44 CSS
// px a side for a control and 11 CSS px for a letter, with the design canvas
// spread over 360 CSS px. Measured on every object the scene holds, shown or
// not, so a window nobody opened in a test is held to it too.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "fleet/bonus_behavior.h"
#include "fleet/ship_click.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

constexpr float kNarrowestCssWidth = 360;
constexpr float kUnitsPerCssPx = Screen::kDesignWidth / kNarrowestCssWidth;

// What is measured and the least it may be, in CSS px.
struct Minimum {
  const char* what;
  float cssPx;
};
constexpr Minimum kControlSide{"control", 44};
constexpr Minimum kLetter{"text", 11};

class TouchTargets : public testing::DriverFixture {
 protected:
  void EachObject(const std::function<void(const GameObject&)>& f) {
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
      f(o);
      for (const auto& c : o.children()) walk(*c);
    };
    for (const auto& r : session->scene().roots()) walk(*r);
  }
  // The object's scale on the screen, along its own x and y.
  static Vec2 ScaleOf(const GameObject& o) {
    const Affine m = Canvas::ViewOf(o) * o.transform().LocalToWorld();
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
  }
};

bool IsControl(const GameObject& o) {
  if (o.GetComponent<Modal>()) return false;  // a window's shade takes the whole screen
  // Ships and what floats on the sea are tapped as they sail; their size is
  // the picture's, not a control's.
  if (o.GetComponentInParent<ShipClick>() || o.GetComponent<BonusBehavior>()) return false;
  for (const auto& c : o.components()) {
    if (c->HandlesPointer() && !c->HandlesDrag()) return true;
  }
  return false;
}

TEST_F(TouchTargets, EveryControlAndTextOfTheShippedSceneFitsTheHand) {
  Step(0.5);
  struct Row {
    Minimum min;
    std::function<bool(const GameObject&)> measured;
    // The object's two sides (a text: its letters' size twice), in design units.
    std::function<Vec2(const GameObject&)> size;
  };
  const std::vector<Row> rows = {
      {kControlSide, IsControl,
       [](const GameObject& o) {
         const Rect r = Canvas::ScreenRect(o);
         return Vec2{r.width, r.height};
       }},
      {kLetter, [](const GameObject& o) { return o.GetComponent<Text>() != nullptr; },
       [](const GameObject& o) {
         const float s = o.GetComponent<Text>()->fontSize * ScaleOf(o).y;
         return Vec2{s, s};
       }},
  };
  int measured = 0;
  for (const Row& row : rows) {
    const float least = row.min.cssPx * kUnitsPerCssPx;
    EachObject([&](const GameObject& o) {
      if (!row.measured(o)) return;
      ++measured;
      const Vec2 s = row.size(o);
      // A hundredth of a unit is rounding, not a smaller control.
      EXPECT_TRUE(s.x >= least - 0.01f && s.y >= least - 0.01f)
          << row.min.what << " " << o.Path() << " is " << s.x / kUnitsPerCssPx << " x " << s.y / kUnitsPerCssPx
          << " CSS px at " << kNarrowestCssWidth << " px wide, under " << row.min.cssPx;
    });
  }
  EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace cove
