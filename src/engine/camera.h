// The camera: which part of the world is in view. Its object's world position
// is the centre of the view; an orthographic camera shows orthographicSize
// world units above and below that centre and aspect times as much to each
// side. The camera draws nothing itself: the renderer and the pointer mapping
// read it.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/screen.h"

namespace cove {

class Scene;

class Camera : public Component {
 public:
  COVE_COMPONENT(Camera)

  // Half the design canvas: a camera left at its defaults at the world origin
  // shows exactly the design canvas centred on the origin.
  static constexpr float kDefaultSize = Screen::kDesignHeight / 2;

  bool orthographic = true;
  // Half the view height, in world units.
  float orthographicSize = kDefaultSize;
  // Vertical field of view in degrees; used only when not orthographic.
  float fieldOfView = 60;

  // Width over height of the screen the camera draws to, followed at once
  // when the screen changes; the design canvas's shape while the screen has
  // no size yet.
  float aspect() const;

  // The world rectangle in view (orthographic).
  Rect ViewRect() const;
  // World point to the view's unit square ((0, 0) lower left, (1, 1) upper
  // right) and back.
  Vec2 WorldToViewport(Vec2 world) const;
  Vec2 ViewportToWorld(Vec2 viewport) const;
  // World point to the design canvas the screen shows (origin at its centre,
  // y up) and back: how a world canvas is drawn and how the pointer reaches it.
  Affine WorldToCanvas() const;
  Vec2 CanvasToWorld(Vec2 canvas) const;

  // The first enabled camera on an active object, in tree order; null when
  // the scene has none.
  static Camera* Main(const Scene& scene);

  void Describe(Fields& f) const override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cove
