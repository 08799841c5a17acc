// The fading coin rush bar.
#include "ui/progress_bar.h"

#include <algorithm>

#include "engine/scene.h"

namespace cove {

namespace {

float Scale(const Vec2& alphaVector, bool forced) { return forced ? alphaVector.y : alphaVector.x; }

float RelativeAlpha(const Graphic* g, const Vec2& alphaVector, bool forced) {
  if (!g) return 0.0f;
  const float scale = Scale(alphaVector, forced);
  // An element that is fully transparent in this mode has no relative alpha
  // to give; reading it as 0 keeps NaN out of the fades.
  if (scale == 0.0f) return 0.0f;
  return g->color.a / scale;
}

void SetRelativeAlpha(Graphic* g, const Vec2& alphaVector, bool forced, float value) {
  if (g) g->color.a = std::clamp(value, 0.0f, 1.0f) * Scale(alphaVector, forced);
}

}  // namespace

float ImageAlpha::Alpha() const { return RelativeAlpha(image.get(), alphaVector, forced); }
void ImageAlpha::SetAlpha(float value) { SetRelativeAlpha(image.get(), alphaVector, forced, value); }
float TextAlpha::Alpha() const { return RelativeAlpha(text.get(), alphaVector, forced); }
void TextAlpha::SetAlpha(float value) { SetRelativeAlpha(text.get(), alphaVector, forced, value); }

std::string TimerText(int32_t seconds) {
  // The countdown never runs below zero; a negative count would otherwise
  // read as "0:0-5".
  const int32_t s = std::max(seconds, int32_t{0});
  const int32_t rest = s % 60;
  return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Images first, then texts: the order of every walk over the elements.
template <class F>
void ProgressBar::ForEachElement(F f) {
  for (auto& e : images) f(e, static_cast<Graphic*>(e.image.get()));
  for (auto& e : texts) f(e, static_cast<Graphic*>(e.text.get()));
}

void ProgressBar::Start() {
  ForEachElement([](auto& e, Graphic* g) {
    e.forced = false;
    e.SetAlpha(0.0f);
    if (g) g->SetEnabled(e.enabledOnNotForsed);
  });
  if (!force_ && anim) anim->Play();
}

void ProgressBar::OnEnable() {
  // Shown again: the fade starts over from where the elements are.
  SetVisible(visible_);
}

void ProgressBar::SetVisible(bool value) {
  visible_ = value;
  if (!gameObject().activeInHierarchy()) return;
  StopRoutine(fadeRoutine_);
  fadeRoutine_ = StartRoutine(value ? Fade(1.0f, showDuration) : Fade(0.0f, hideDuration));
}

void ProgressBar::SetForce(bool value) {
  force_ = value;
  if (anim) {
    if (value) {
      anim->Stop();
    } else {
      anim->Play();
    }
  }
  // Each element keeps its relative alpha across the switch; only the scale
  // of the new mode applies.
  ForEachElement([value](auto& e, Graphic* g) {
    const float a = e.Alpha();
    e.forced = value;
    e.SetAlpha(a);
    if (g) g->SetEnabled(value ? e.enabledOnForsed : e.enabledOnNotForsed);
  });
}

float ProgressBar::Progress() const { return progress ? progress->fillAmount : 0.0f; }

void ProgressBar::SetProgress(float value) {
  if (progress) progress->SetFillAmount(value);
  if (progressForced) progressForced->SetFillAmount(value);
}

std::string ProgressBar::Label() const { return label ? label->text : std::string(); }

void ProgressBar::SetLabel(const std::string& value) {
  if (label) label->text = value;
}

void ProgressBar::SetTimer(int32_t seconds) {
  if (timer) timer->text = TimerText(seconds);
}

float ProgressBar::AverageAlpha(int& live) const {
  float sum = 0.0f;
  live = 0;
  // Elements whose graphic is gone take no part.
  for (const auto& e : images) {
    if (!e.image) continue;
    sum += e.Alpha();
    ++live;
  }
  for (const auto& e : texts) {
    if (!e.text) continue;
    sum += e.Alpha();
    ++live;
  }
  return live ? sum / static_cast<float>(live) : 0.0f;
}

void ProgressBar::SetAllAlpha(float a) {
  ForEachElement([a](auto& e, Graphic*) { e.SetAlpha(a); });
}

Routine ProgressBar::Fade(float target, float duration) {
  int live = 0;
  const float from = AverageAlpha(live);
  if (live == 0) co_return;
  if (duration <= 0.0f) {
    SetAllAlpha(target);
    co_return;
  }
  for (float t = 0.0f; t < duration; t += scene().deltaTime()) {
    SetAllAlpha(Lerp(from, target, t / duration));
    co_await NextFrame();
  }
  SetAllAlpha(target);
}

void ProgressBar::Describe(Fields& f) const {
  f.Add("Visible", visible_);
  f.Add("Force", force_);
  f.Add("Progress", Progress());
  f.Add("Label", Label());
  f.Add("fading", fadeRoutine_.IsRunning());
}

}  // namespace cove
