// The flying copy of a wheel win: it lives as long as its animation.
#include "rewards/flying_wheel_reward.h"

#include <string>

#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cove {

void FlyingWheelReward::Update() {
  // Without an animation there is nothing to wait for.
  auto* anim = gameObject().GetComponent<Animation>();
  if (!anim || !anim->isPlaying()) gameObject().Destroy();
}

void FlyingWheelReward::Describe(Fields& f) const {
  f.Add("text", text ? text->text : std::string());
  f.Add("image", image ? image->sprite : std::string());
}

}  // namespace cove
