// FeedbackEffect: the short answer of a control or a figure to a press. A
// shake says no, a pop says yes, a flash of colour points at the reason (a
// price too high). Each effect ends with the object exactly as it was, and a
// new effect started during one begins from that resting state, so presses in
// quick succession never walk the object away.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace cove {

class GameObject;

class FeedbackEffect : public Component {
 public:
  COVE_COMPONENT(FeedbackEffect)

  enum class Kind { None, Shake, Pop, Flash };

  // Scene configuration.
  float duration = 0.3f;
  float shakeDistance = 14;  // canvas units to each side
  int shakes = 3;            // swings to and fro
  float popScale = 1.15f;    // the scale at the top of a pop
  Color flashColor{0.93f, 0.16f, 0.16f, 1};

  // The object's FeedbackEffect, if the scene gave it one.
  static FeedbackEffect* Of(GameObject* o);
  static FeedbackEffect* Of(Component* c);

  void Shake();
  void Pop();
  // Turns the object's text or image to `flashColor` and back.
  void Flash();

  Kind playing() const { return kind_; }

  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  // Ends a running effect at rest, or takes the resting state when idle.
  void Begin(Kind k);
  void Run(std::function<void(float)> frame);
  void Rest();
  Color* TintTarget();

  Kind kind_ = Kind::None;
  Tween tween_;
  Vec2 restPosition_{};
  Vec3 restScale_{1, 1, 1};
  Color restColor_ = Color::White();
};

}  // namespace cove
