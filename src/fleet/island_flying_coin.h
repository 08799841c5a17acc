// IslandFlyingCoin: one coin of the island's pool that flies up showing an
// amount of money.
#pragma once

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Animator;
class Text;

class IslandFlyingCoin : public Component {
 public:
  COVE_COMPONENT(IslandFlyingCoin)

  // The amount's label; taken from the first child when created if not set.
  Ref<Text> text;
  // The fly animation; this object's animation controller when not set.
  Ref<Animator> anim;

  void Fly(const BigDigit& value);

  // Space between the coin's right edge and its amount.
  static constexpr float kGap = 6;

  // Local x that centres the amount's text over the coin, by its width.
  static float OffsetFor(const BigDigit& value);

  void Awake() override;
};

}  // namespace cove
