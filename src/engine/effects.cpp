// Effect time keeping.
#include "engine/effects.h"

#include "engine/scene.h"

namespace cove {

void Animator::SetTrigger(const std::string& name) {
  fired_.push_back(name);
  auto it = triggerLengths.find(name);
  if (it != triggerLengths.end()) {
    state_ = name;
    left_ = it->second;
  }
}

void Animator::ResetTrigger(const std::string& name) {
  if (state_ == name) {
    state_.clear();
    left_ = 0;
  }
}

void Animator::Update() {
  if (state_.empty()) return;
  left_ -= scene().deltaTime();
  if (left_ <= 0) state_.clear();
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

GameObject* CycleFirstChild(GameObject* pool) {
  if (!pool || pool->childCount() == 0) return nullptr;
  GameObject* first = pool->child(0);
  first->SetAsLastSibling();
  return first;
}

}  // namespace cove
