// The device screen as the game sees it: its size in pixels, the safe area
// that notches and rounded corners leave free, and the system's motion setting.
#pragma once

#include "engine/math.h"

namespace cove {

struct Screen {
  // The design canvas: portrait, 1125 x 2436 units.
  static constexpr float kDesignWidth = 1125;
  static constexpr float kDesignHeight = 2436;
  // The design canvas as a rectangle (origin at its centre, y up), and
  // whether a point of it is on the screen, edges included.
  static constexpr Rect DesignRect() { return {-kDesignWidth / 2, -kDesignHeight / 2, kDesignWidth, kDesignHeight}; }
  static constexpr bool Shows(Vec2 p) { return DesignRect().Contains(p); }

  int width = 1125;
  int height = 2436;
  Rect safeArea{0, 0, 1125, 2436};
  // The system asks for less motion on the screen (the browser's
  // prefers-reduced-motion); the game decides what that stills.
  bool reducedMotion = false;
};

}  // namespace cove
