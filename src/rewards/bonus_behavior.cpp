// The bonus's outline switch and its tap hint.
#include "rewards/bonus_behavior.h"

#include "engine/game_object.h"
#include "engine/ui.h"

namespace cove {

bool BonusBehavior::Lighting() const { return outline && outline->enabled(); }

void BonusBehavior::SetLighting(bool on) {
  if (outline) outline->SetEnabled(on);
}

void BonusBehavior::OnPointerUp(const PointerEvent&) {
  if (!textOnClickObject) return;
  GameObject& hint = scene().Instantiate(textOnClickObject, "TextOnClick", &gameObject());
  textOnClick_ = &hint;
  if (auto* label = hint.GetComponentInChildren<Text>(true)) label->text = textOnClick;
  // The bonus bobs and turns on the sea; its hint must still read upright.
  hint.transform().SetEulerAngles(Vec3{0, 0, 0});
}

void BonusBehavior::Describe(Fields& f) const {
  f.Add("bonusMoney", bonusMoney);
  f.Add("bonusMaterial", bonusMaterial);
  f.Add("bonusSpeed", bonusSpeed);
  f.Add("bonusWheel", bonusWheel);
  f.Add("modifier", modifier);
  f.Add("textOnClick", textOnClick);
  f.Add("Lighting", Lighting());
  f.Add("_textOnClick", textOnClick_ ? textOnClick_->Path() : std::string());
}

}  // namespace cove
