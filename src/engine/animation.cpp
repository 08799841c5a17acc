// Clip time keeping.
#include "engine/animation.h"

#include "engine/scene.h"

namespace cove {

void Animation::Update() {
  if (playing_.empty()) return;
  time_ += scene().deltaTime();
  if (time_ >= ClipLength(playing_)) Stop();
}

}  // namespace cove
