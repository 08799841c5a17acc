// Tween updates and easing curves.
#include "engine/tween.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"

namespace cove {

// Changes values over time along easing curves. Tweens wraps a change as a closure that yields a
// setter, and Add files it as a TweenData shared between live_ and the returned Tween handle.
// Update counts down the delay, begins the tween, adds the frame to its elapsed time and passes
// the progress through Evaluate to the setter, then loops or completes. Kill and KillAll only mark
// entries as finished; the end of Update removes them from live_. Evaluate clamps its input to
// 0..1, though the back and elastic curves return values outside that range.
float Evaluate(Ease e, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1 and OutBack starts from 1 - c3 + c1 = 0.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  t = Clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: {
      // 7.5625 is 2.75 squared, so the first arc meets 1 at t = 1 / 2.75. The later arcs dip to
      // 0.75, 0.9375 and 0.984375 and meet 1 again where they join.
      constexpr float n1 = 7.5625f, d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
      // At t = 1 the formula would give about 1.0005, so the ends are returned as they are.
      if (t == 0 || t == 1) return t;
      constexpr float c4 = (2 * pi) / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
  }
  return t;
}

// The handle and live_ share the data, so a setting also reaches a tween already running; a
// default-made Tween ignores it.
Tween& Tween::SetEase(Ease e) {
  if (d_) d_->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (d_) d_->delay = s;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (d_) {
    d_->loops = loops;
    d_->loopType = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (d_) d_->onComplete = std::move(f);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    // A tween not yet begun has no setter, so it is made here before the jump to the end.
    if (!d_->begun && d_->begin) d_->apply = d_->begin();
    d_->begun = true;
    if (d_->apply) d_->apply(Evaluate(d_->ease, 1));
    // Set before the callback, so a Kill from inside it returns at once and the completion cannot
    // run twice.
    d_->complete = true;
    if (auto f = d_->onComplete) f();
  }
  d_->killed = true;
}

Tween Tweens::Add(GameObject* target, float duration,
                  std::function<std::function<void(float)>()> begin) {
  auto d = std::make_shared<TweenData>();
  if (target) {
    d->target = target->Token();
    d->hasTarget = true;
  }
  d->duration = duration;
  d->begin = std::move(begin);
  live_.push_back(d);
  return Tween(d);
}

Tween Tweens::LocalScale(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    // Read when the tween begins, not when it is made, so after a delay it starts from wherever
    // the object is by then.
    Vec3 from = t->transform().localScale();
    return [t, from, to](float k) { if (t) t->transform().SetLocalScale(Lerp(from, to, k)); };
  });
}

Tween Tweens::Position(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    Vec3 from = t->transform().position();
    return [t, from, to](float k) { if (t) t->transform().SetPosition(Lerp(from, to, k)); };
  });
}

Tween Tweens::LocalPosition(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    Vec3 from = t->transform().localPosition();
    return [t, from, to](float k) { if (t) t->transform().SetLocalPosition(Lerp(from, to, k)); };
  });
}

Tween Tweens::AnchoredPosition(GameObject& target, Vec2 to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    Vec2 from = t->transform().anchoredPosition();
    return [t, from, to](float k) { if (t) t->transform().SetAnchoredPosition(Lerp(from, to, k)); };
  });
}

Tween Tweens::SizeDelta(GameObject& target, Vec2 to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    Vec2 from = t->transform().sizeDelta();
    return [t, from, to](float k) { if (t) t->transform().SetSizeDelta(Lerp(from, to, k)); };
  });
}

Tween Tweens::Width(GameObject& target, float to, float duration) {
  Ref<GameObject> t(target);
  return Add(&target, duration, [t, to]() -> std::function<void(float)> {
    float from = t->transform().sizeDelta().x;
    return [t, from, to](float k) {
      if (t) t->transform().SetSizeDelta({Lerp(from, to, k), t->transform().sizeDelta().y});
    };
  });
}

Tween Tweens::Value(GameObject* target, float from, float to, float duration,
                    std::function<void(float)> setter) {
  return Add(target, duration, [from, to, setter = std::move(setter)]() -> std::function<void(float)> {
    return [from, to, setter](float k) { setter(Lerp(from, to, k)); };
  });
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> action, GameObject* target) {
  Tween t = Add(target, seconds, nullptr);
  t.SetEase(Ease::Linear).OnComplete(std::move(action));
  return t;
}

void Tweens::KillAll(GameObject& target, bool complete) {
  auto token = target.Token().lock();
  // The size is read anew each round, as a completion may add tweens; those on the same object are
  // killed too.
  for (size_t i = 0; i < live_.size(); ++i) {
    auto d = live_[i];
    if (d->hasTarget && d->target.lock() == token) Tween(d).Kill(complete);
  }
}

void Tweens::Update(float dt) {
  // Tweens added by a completion join from the next update.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer, since a callback may add to live_ and move its storage.
    auto d = live_[i];
    float step = dt;
    if (d->killed || d->complete) continue;
    if (d->hasTarget && d->target.expired()) {
      d->killed = true;
      continue;
    }
    // With 0.1 s of delay left and a 0.25 s frame, the tween advances by the remaining 0.15 s.
    if (d->delay > 0) {
      d->delay -= step;
      if (d->delay > 0) continue;
      step = -d->delay;  // the part of the frame left after the delay
      d->delay = 0;
    }
    if (!d->begun) {
      d->begun = true;
      if (d->begin) d->apply = d->begin();
    }
    d->elapsed += step;
    bool loopEnded = d->duration <= 0 || d->elapsed >= d->duration;
    float k = d->duration <= 0 ? 1.0f : std::min(1.0f, d->elapsed / d->duration);
    // Counting from zero, odd passes run from 1 back to 0, so a Yoyo of two loops ends at its
    // start value.
    bool backwards = d->loopType == LoopType::Yoyo && (d->loopsDone % 2 == 1);
    if (d->apply) d->apply(Evaluate(d->ease, backwards ? 1 - k : k));
    if (!loopEnded) continue;
    d->loopsDone++;
    if (d->loops < 0 || d->loopsDone < d->loops) {
      // The overshoot carries over: 1.25 s into a 1 s tween leaves 0.25 s for the next pass.
      d->elapsed = d->duration > 0 ? std::fmod(d->elapsed, d->duration) : 0;
      continue;
    }
    d->complete = true;
    if (auto f = d->onComplete) f();
  }
  std::erase_if(live_, [](const auto& d) { return d->killed || d->complete; });
}

size_t Tweens::ActiveCount() const {
  size_t n = 0;
  for (auto& d : live_) n += (!d->killed && !d->complete) ? 1 : 0;
  return n;
}

}  // namespace cove
