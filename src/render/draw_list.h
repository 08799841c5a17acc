// The first half of drawing: the active object tree walked in sibling order
// into a plain list of shapes, sprites and texts in design-canvas units. Any
// backend (SDL today, a browser canvas later) draws the same list.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui.h"

namespace cove {

class Scene;

struct DrawCmd {
  enum class Kind { Sprite, Text, Line };
  Kind kind = Kind::Sprite;
  Affine toWorld;      // the object's local space to world (design units, y up)
  Rect rect;           // in the object's local space
  Color color;
  std::string sprite;  // Sprite: procedural sprite name, empty for a plain box
  float fill = 1;
  FillMethod fillMethod = FillMethod::None;
  std::string text;    // Text
  float fontSize = 0;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Vec2 from, to;       // Line, world units
  float width = 0;
};

struct DrawList {
  std::vector<DrawCmd> cmds;
};

// Objects and their components in draw order; hidden and disabled ones are skipped.
DrawList BuildDrawList(const Scene& scene);

}  // namespace cove
