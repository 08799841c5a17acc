// IslandFlyingExperience: one number of the island's pool that flies up
// showing "+" and an amount of experience.
#pragma once

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Animator;
class Text;

class IslandFlyingExperience : public Component {
 public:
  COVE_COMPONENT(IslandFlyingExperience)

  // The amount's label; taken from the first child when created if not set.
  Ref<Text> text;
  // The fly animation; this object's animation controller when not set.
  Ref<Animator> anim;

  void Fly(const BigDigit& value);

  void Awake() override;
};

}  // namespace cove
