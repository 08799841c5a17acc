// The bonus's outline switch and its tap hint.
#include "fleet/bonus_behavior.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cove {

bool BonusBehavior::Lighting() const { return outline && outline->enabled(); }

void BonusBehavior::SetLighting(bool on) {
  if (outline) outline->SetEnabled(on);
}

namespace {

// How far a rectangle must move along one axis to lie inside [lo, hi]; one
// wider than the span is centred on it.
float IntoSpan(float min, float max, float lo, float hi) {
  if (max - min > hi - lo) return (lo + hi) / 2 - (min + max) / 2;
  if (min < lo) return lo - min;
  if (max > hi) return hi - max;
  return 0;
}

}  // namespace

void BonusBehavior::OnPointerUp(const PointerEvent&) {
  if (!textOnClickObject) return;
  // One hint at a time: a second tap replaces the first rather than
  // stacking another over it.
  if (textOnClick_) textOnClick_->Destroy();
  GameObject& hint = scene().Instantiate(textOnClickObject, "TextOnClick", &gameObject());
  textOnClick_ = &hint;
  if (auto* label = hint.GetComponentInChildren<Text>(true)) label->text = textOnClick;
  // The bonus bobs and turns on the sea; its hint must still read upright.
  hint.transform().SetEulerAngles(Vec3{0, 0, 0});
  KeepInView(hint);
}

void BonusBehavior::KeepInView(GameObject& hint) {
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  const Rect view = camera->ViewRect();
  const Vec3 bonus = transform().position();
  Vec3 p = hint.transform().position();
  // The hint stands off its bonus towards the middle of the screen: the
  // edges are where the screen's own bars and buttons lie over the sea.
  const Vec2 centre = view.center();
  if ((p.x - bonus.x) * (bonus.x - centre.x) > 0) p.x = 2 * bonus.x - p.x;
  if ((p.y - bonus.y) * (bonus.y - centre.y) > 0) p.y = 2 * bonus.y - p.y;
  hint.transform().SetPosition(p);
  // And a bonus near a side would still push half a long hint off it.
  const Rect r = hint.transform().WorldRect();
  p.x += IntoSpan(r.xMin(), r.xMax(), view.xMin(), view.xMax());
  p.y += IntoSpan(r.yMin(), r.yMax(), view.yMin(), view.yMax());
  hint.transform().SetPosition(p);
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
