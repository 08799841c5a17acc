// Clip time keeping.
#include "engine/animation.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

Vec2 Animation::CurrentPosition() const { return transform().anchoredPosition(); }

void Animation::Pose(float t) {
  auto it = poses_.find(playing_);
  if (it == poses_.end()) return;
  // Time can run past the clip's length on its last frame, say 0.55 of 0.5 s giving 1.1; the clamp
  // keeps the object from overshooting.
  t = std::clamp(t, 0.0f, 1.0f);
  transform().SetAnchoredPosition(poseFrom_ + (it->second - poseFrom_) * t);
}

void Animation::Update() {
  if (playing_.empty()) return;
  time_ += scene().deltaTime();
  const float length = ClipLength(playing_);
  Pose(length > 0 ? time_ / length : 1.0f);
  // Stop must follow Pose: it clears playing_, by which Pose finds its target.
  if (time_ >= length) Stop();
}

}  // namespace cove
