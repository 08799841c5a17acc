// Removal once the own animation has played.
#include "world/text_on_click_behavior.h"

#include "engine/animation.h"
#include "engine/game_object.h"

namespace cove {

void TextOnClickBehavior::Update() {
  // Without an animation there is nothing to wait for.
  auto* anim = gameObject().GetComponent<Animation>();
  if (!anim || !anim->isPlaying()) gameObject().Destroy();
}

}  // namespace cove
