// ProgressBar: the island's tap counter and coin rush bar. It fades in and
// out, switches between a normal and a forced look, and shows a fill, a label
// and a countdown. ImageAlpha and TextAlpha are its faded elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace cove {

// One faded image. Its alpha is relative: the colour alpha is the value
// times the full alpha of the element's mode (x normal, y forced).
struct ImageAlpha {
  Ref<Image> image;
  Vec2 alphaVector{1, 1};
  bool forced = false;
  bool enabledOnNotForsed = true;
  bool enabledOnForsed = true;

  float Alpha() const;
  void SetAlpha(float value);
};

// One faded text label, as ImageAlpha.
struct TextAlpha {
  Ref<Text> text;
  Vec2 alphaVector{1, 1};
  bool forced = false;
  bool enabledOnNotForsed = true;
  bool enabledOnForsed = true;

  float Alpha() const;
  void SetAlpha(float value);
};

class ProgressBar : public Component {
 public:
  COVE_COMPONENT(ProgressBar)

  // Scene configuration.
  float showDuration = 0.3f;
  float hideDuration = 0.3f;
  Ref<Image> progress;
  Ref<Image> progressForced;
  Ref<Animation> anim;  // plays while not forced
  Ref<Text> label;
  Ref<Text> timer;
  std::vector<ImageAlpha> images;
  std::vector<TextAlpha> texts;

  // Fades the bar in (true) or out (false).
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Normal or forced mode.
  bool Force() const { return force_; }
  void SetForce(bool value);
  // The fill of both images.
  float Progress() const;
  void SetProgress(float value);
  std::string Label() const;
  void SetLabel(const std::string& value);
  // Seconds, shown as minutes and two-digit seconds.
  void SetTimer(int32_t seconds);

  void Start() override;
  void OnEnable() override;
  void Describe(Fields& f) const override;

 private:
  template <class F>
  void ForEachElement(F f);
  float AverageAlpha(int& live) const;
  void SetAllAlpha(float a);
  Routine Fade(float target, float duration);

  bool visible_ = true;
  bool force_ = false;
  RoutineHandle fadeRoutine_;
};

// "m:ss" for a count of seconds; a negative count reads as 0:00.
std::string TimerText(int32_t seconds);

}  // namespace cove
