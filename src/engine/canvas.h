// Canvas: the root of a tree of objects and of a drawing layer. A screen
// canvas is laid out on the design canvas and drawn as it is; a world canvas
// lives in the world and is drawn, and hit by the pointer, through the main
// camera. Every canvas has a sort order: world layers lie below every screen
// layer, and within each kind a higher order lies above a lower one.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace cove {

class GameObject;
class Scene;

class Canvas final : public Component {
 public:
  COVE_COMPONENT(Canvas)

  // A canvas under a world canvas is a world canvas too, whatever this says.
  bool worldSpace = false;
  int sortOrder = 0;

  // The map from world points to design-canvas points for objects under `o`'s
  // nearest world canvas, seen through the main camera; identity for objects
  // on a screen canvas, or when the scene has no camera.
  static Affine ViewOf(const GameObject& o);
  // The box of `o` on the design canvas after the camera (the bounds of its
  // four corners): where the screen shows it, and where a finger presses it.
  static Rect ScreenRect(const GameObject& o);
  // The map a world canvas at `o` itself starts, or null when `o` starts none.
  static const Canvas* WorldCanvasAt(const GameObject& o);

  void Describe(Fields& f) const override;
};

}  // namespace cove
