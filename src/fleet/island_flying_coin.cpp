// The island's flying coin.
#include "fleet/island_flying_coin.h"

#include <cmath>

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui.h"

namespace cove {

void IslandFlyingCoin::Awake() {
  if (!text) {
    if (GameObject* first = gameObject().child(0)) text = first->GetComponent<Text>();
  }
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

float IslandFlyingCoin::OffsetFor(const BigDigit& value) {
  // The widest amounts ("70.25B") reach furthest right of the coin: the
  // coin moves left to keep the pair over the island.
  if (value > 9999) return -50.0f;
  if (value > 999) return -10.0f;
  if (value > 99) return -25.0f;
  if (value > 9) return -40.0f;
  // Below ten the text shows a decimal only when the mantissa has one.
  return std::fmod(value.Mantissa(), 1.0) >= 0.06 ? -35.0f : -75.0f;
}

void IslandFlyingCoin::Fly(const BigDigit& value) {
  if (!text) return;
  text->text = value.ToString();
  // The offsets above measure the amount from its left end: it starts just
  // right of the coin and runs on from there, so a long amount never runs
  // back under the coin.
  text->align = TextAlign::Left;
  RectTransform& label = text->gameObject().transform();
  const Vec2 at = label.anchoredPosition();
  const float left = transform().rect().xMax() + kGap;
  label.SetAnchoredPosition({left + label.rect().width * label.pivot().x, at.y});
  RectTransform& t = transform();
  const Vec3 p = t.localPosition();
  t.SetLocalPosition({OffsetFor(value), p.y, p.z});
  if (anim) anim->SetTrigger("Fly");
}

}  // namespace cove
