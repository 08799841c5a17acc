// Shake, pop and flash, each a single tween over the resting state.
#include "ui/feedback_effect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

namespace {

// Plays one of three short effects by driving a tween from 0 to 1. Shake, Pop and Flash each call
// Begin, which settles the resting state, then give Run a function that computes every frame from
// that state and not from the frame before. Completion, an interrupting effect and OnDisable all
// go through Rest, where kind_ selects the property to put back.
const char* KindName(FeedbackEffect::Kind k) {
  switch (k) {
    case FeedbackEffect::Kind::Shake: return "shake";
    case FeedbackEffect::Kind::Pop: return "pop";
    case FeedbackEffect::Kind::Flash: return "flash";
    case FeedbackEffect::Kind::None: break;
  }
  return "";
}

}  // namespace

FeedbackEffect* FeedbackEffect::Of(GameObject* o) { return o ? o->GetComponent<FeedbackEffect>() : nullptr; }

FeedbackEffect* FeedbackEffect::Of(Component* c) { return c ? Of(&c->gameObject()) : nullptr; }

Color* FeedbackEffect::TintTarget() {
  if (Text* t = gameObject().GetComponent<Text>()) return &t->color;
  if (Image* i = gameObject().GetComponent<Image>()) return &i->color;
  return nullptr;
}

// Position, scale and any tint are all captured when idle, whichever effect starts, so a pop that
// interrupts a shake can use the scale stored at the shake's start. Capturing again mid-effect
// would take a displaced value for the resting one.
void FeedbackEffect::Begin(Kind k) {
  if (kind_ != Kind::None) {
    tween_.Kill();
    Rest();
  } else {
    RectTransform& t = gameObject().transform();
    restPosition_ = t.anchoredPosition();
    restScale_ = t.localScale();
    if (Color* c = TintTarget()) restColor_ = *c;
  }
  kind_ = k;
}

void FeedbackEffect::Rest() {
  RectTransform& t = gameObject().transform();
  switch (kind_) {
    case Kind::Shake: t.SetAnchoredPosition(restPosition_); break;
    case Kind::Pop: t.SetLocalScale(restScale_); break;
    case Kind::Flash:
      if (Color* c = TintTarget()) *c = restColor_;
      break;
    case Kind::None: break;
  }
  kind_ = Kind::None;
}

void FeedbackEffect::Run(std::function<void(float)> frame) {
  Ref<FeedbackEffect> self(this);
  // The tween stays linear because each frame function shapes its own curve from k.
  tween_ = scene()
               .tweens()
               .Value(&gameObject(), 0, 1, duration, std::move(frame))
               .SetEase(Ease::Linear)
               .OnComplete([self] {
                 if (self) self->Rest();
               });
}

void FeedbackEffect::Shake() {
  if (!isActiveAndEnabled()) return;
  Begin(Kind::Shake);
  Ref<FeedbackEffect> self(this);
  const Vec2 rest = restPosition_;
  const float distance = shakeDistance, swings = static_cast<float>(shakes);
  Run([self, rest, distance, swings](float k) {
    if (!self) return;
    // Swings that die away, back at the start when the time is up.
    const float dx = distance * std::sin(2 * std::numbers::pi_v<float> * swings * k) * (1 - k);
    // With the default 14 units and 3 swings, k = 0.25 gives sin(1.5 pi) = -1, so dx = 14 * -1 *
    // 0.75 = -10.5.
    self->gameObject().transform().SetAnchoredPosition({rest.x + dx, rest.y});
  });
}

void FeedbackEffect::Pop() {
  if (!isActiveAndEnabled()) return;
  Begin(Kind::Pop);
  Ref<FeedbackEffect> self(this);
  const Vec3 rest = restScale_;
  const float top = popScale;
  Run([self, rest, top](float k) {
    if (!self) return;
    // Half a sine wave: the scale factor is 1 at k = 0, reaches popScale at k = 0.5 and returns to
    // 1 at the end.
    const float s = 1 + (top - 1) * std::sin(std::numbers::pi_v<float> * k);
    self->gameObject().transform().SetLocalScale({rest.x * s, rest.y * s, rest.z});
  });
}

void FeedbackEffect::Flash() {
  if (!isActiveAndEnabled()) return;
  Begin(Kind::Flash);
  Ref<FeedbackEffect> self(this);
  const Color rest = restColor_, flash{flashColor.r, flashColor.g, flashColor.b, restColor_.a};
  Run([self, rest, flash](float k) {
    if (!self) return;
    // Red at once, then back to the resting colour over the second half.
    const float back = std::clamp(k * 2 - 1, 0.0f, 1.0f);
    // Up to k = 0.5 back is 0 and the flash colour holds; at k = 0.75 it is 0.5, halfway to rest.
    // Alpha keeps its resting value throughout.
    if (Color* c = self->TintTarget()) {
      *c = {Lerp(flash.r, rest.r, back), Lerp(flash.g, rest.g, back), Lerp(flash.b, rest.b, back), rest.a};
    }
  });
}

void FeedbackEffect::OnDisable() {
  // A window closed mid-effect opens again as it was.
  if (kind_ == Kind::None) return;
  tween_.Kill();
  Rest();
}

void FeedbackEffect::Describe(Fields& f) const { f.Add("playing", KindName(kind_)); }

}  // namespace cove
