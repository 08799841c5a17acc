// Tweens and delayed calls: a value of an object moved to a target over a
// duration with an easing, then a completion action. A tween dies with its
// target object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class GameObject;

enum class Ease {
  Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
  InOutCubic, InBack, OutBack, InOutBack, OutBounce, OutElastic
};
float Evaluate(Ease e, float t);

enum class LoopType { Restart, Yoyo };

struct TweenData {
  std::weak_ptr<LifeToken> target;
  bool hasTarget = false;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  int loopsDone = 0;
  bool begun = false;
  bool killed = false;
  bool complete = false;
  // Called once on the first update: reads the start value and returns the
  // setter for an eased progress 0..1.
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenData> d) : d_(std::move(d)) {}
  Tween& SetEase(Ease e);
  Tween& SetDelay(float s);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> f);
  // Stops the tween; with complete, jumps to the end and runs the completion.
  void Kill(bool complete = false);
  bool IsActive() const { return d_ && !d_->killed && !d_->complete; }

 private:
  std::shared_ptr<TweenData> d_;
};

class Tweens {
 public:
  Tween LocalScale(GameObject& target, Vec3 to, float duration);
  Tween Position(GameObject& target, Vec3 to, float duration);
  Tween LocalPosition(GameObject& target, Vec3 to, float duration);
  Tween AnchoredPosition(GameObject& target, Vec2 to, float duration);
  Tween SizeDelta(GameObject& target, Vec2 to, float duration);
  Tween Width(GameObject& target, float to, float duration);
  // A float driven from one value to another, handed to the setter each frame.
  Tween Value(GameObject* target, float from, float to, float duration,
              std::function<void(float)> setter);
  // Runs the action after the delay; with a target, only if it still lives.
  Tween DelayedCall(float seconds, std::function<void()> action, GameObject* target = nullptr);
  void KillAll(GameObject& target, bool complete = false);

  void Update(float dt);
  size_t ActiveCount() const;

 private:
  Tween Add(GameObject* target, float duration, std::function<std::function<void(float)>()> begin);
  std::vector<std::shared_ptr<TweenData>> live_;
};

}  // namespace cove
