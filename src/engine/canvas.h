// Canvas: the root of a tree of objects. A screen canvas is laid out on the
// design canvas and drawn as it is; a world canvas lives in the world and is
// drawn, and hit by the pointer, through the main camera.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace cove {

class GameObject;
class Scene;

class Canvas : public Component {
 public:
  COVE_COMPONENT(Canvas)

  bool worldSpace = false;

  // The map from world points to design-canvas points for objects under `o`'s
  // nearest world canvas, seen through the main camera; identity for objects
  // on a screen canvas, or when the scene has no camera.
  static Affine ViewOf(const GameObject& o);
  // The map a world canvas at `o` itself starts, or null when `o` starts none.
  static const Canvas* WorldCanvasAt(const GameObject& o);

  void Describe(Fields& f) const override;
};

}  // namespace cove
