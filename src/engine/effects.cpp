// Effect time keeping.
#include "engine/effects.h"

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void Animator::SetTrigger(const std::string& name) {
  // Noted even when the trigger has no length and starts nothing, so the count in Describe covers
  // those too.
  fired_.push_back(name);
  auto it = triggerLengths.find(name);
  if (it == triggerLengths.end()) return;
  // Uses the old motion and origin, so it must run before both are replaced; otherwise the new
  // origin would be a point halfway along the old move.
  if (!state_.empty()) ApplyMotion(1);  // a restart begins from the resting place
  state_ = name;
  left_ = length_ = it->second;
  origin_ = transform().localPosition();
  const auto m = motions.find(state_);
  motion_ = m == motions.end() ? nullptr : &m->second;
  fading_.clear();
  if (motion_ && motion_->fade) {
    std::vector<Graphic*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (Graphic* g : found) fading_.emplace_back(g);
  }
  ApplyMotion(0);
}

// With length 2 and 0.5 left this is 0.75; a trigger of no length counts as finished.
float Animator::progress() const { return length_ > 0 ? 1 - std::max(left_, 0.0f) / length_ : 1; }

void Animator::ApplyMotion(float t) {
  if (!motion_) return;
  const Motion& m = *motion_;
  // At the end the object is back at its origin: a move of 100 stands at 75 for t 0.75 and at 0
  // for t 1.
  Vec2 p = origin_.xy() + m.move * (t >= 1 ? 0.0f : t);
  transform().SetLocalPosition({p.x, p.y, origin_.z});
  if (!m.fade) return;
  for (const Ref<Graphic>& r : fading_) {
    if (Graphic* g = r.get()) g->color.a = 1 - t;
  }
}

void Animator::ResetTrigger(const std::string& name) {
  // Only the trigger now playing can be reset; the list of fired names is kept.
  if (state_ == name) {
    state_.clear();
    left_ = 0;
    motion_ = nullptr;
    fading_.clear();
  }
}

void Animator::Update() {
  if (state_.empty()) return;
  left_ -= scene().deltaTime();
  if (left_ <= 0) {
    // Must precede clearing motion_, without which it does nothing.
    ApplyMotion(1);
    state_.clear();
    motion_ = nullptr;
    fading_.clear();
    return;
  }
  ApplyMotion(progress());
}

void Animator::Describe(Fields& f) const {
  f.Add("state", state_);
  f.Add("triggers", static_cast<int32_t>(fired_.size()));
}

void ParticleEffect::Play() {
  playing_ = true;
  time_ = 0;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) return;
  time_ += scene().deltaTime();
  if (!loop && time_ >= duration) playing_ = false;
}

void Trail::Clear() {
  for (Point& p : points_) p.born = -1;
  // A negative time means no point laid yet, so the next update that emits lays one without
  // waiting for the spacing.
  last_ = -1;
}

void Trail::Update() {
  if (!emitting || time <= 0 || !scene().Shared<AmbientMotionSwitch>().on) {
    if (last_ >= 0) Clear();
    return;
  }
  const double now = scene().time();
  if (last_ >= 0 && now - last_ < kSpacing) return;
  last_ = now;
  points_[next_] = {transform().LocalToWorld().Apply({0, 0}), now};
  // The points form a ring: once it is full, each new one overwrites the oldest.
  next_ = (next_ + 1) % kPoints;
}

// Repeated calls go round the pool: A, B, C hands out A and becomes B, C, A.
GameObject* CycleFirstChild(GameObject* pool) {
  if (!pool || pool->childCount() == 0) return nullptr;
  GameObject* first = pool->child(0);
  first->SetAsLastSibling();
  return first;
}

}  // namespace cove
