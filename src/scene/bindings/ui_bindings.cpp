// Scene file fields of the shared window and text pieces.
#include "ui/window_sound.h"
#include "scene/bindings/bindings.h"
#include "ui/feedback_effect.h"
#include "ui/flying_text.h"
#include "ui/interface_ierarchy.h"
#include "ui/progress_bar.h"
#include "ui/text_manager.h"

namespace cove {

// Registers the shared interface pieces, from texts and progress bars to window sounds, so that
// scenes can fill them by field name. Most lambdas copy fields one by one; ProgressBar also reads
// two lists of records, each through a nested lambda that handles a single entry. No values are
// range-checked in this code.
void BindUi(ComponentRegistry& r) {
  r.Add<TextManager>("TextManager", [](TextManager& t, FieldReader& f) {
    f.Optional("prefix", t.prefix);
    f.Optional("text", t.text);
    f.Optional("postfix", t.postfix);
  });
  r.Add<InterfaceIerarchy>("InterfaceIerarchy",
                           [](InterfaceIerarchy& q, FieldReader& f) { f("windows", q.windows); });
  r.Add<ProgressBar>("ProgressBar", [](ProgressBar& b, FieldReader& f) {
    f.Optional("showDuration", b.showDuration);
    f.Optional("hideDuration", b.hideDuration);
    // Both progress values must be given, while the durations, label and timer may be left out.
    f("progress", b.progress);
    f("progressForced", b.progressForced);
    f.Optional("anim", b.anim);
    f.Optional("label", b.label);
    f.Optional("timer", b.timer);
    // The inner r reads one image record and hides the registry. Only the image itself is required
    // in it. Names such as enabledOnNotForsed are matched as text, so correcting the spelling
    // would mean changing the scenes too.
    f.Records<ImageAlpha>("images", b.images, [](ImageAlpha& a, FieldReader& r) {
      r("image", a.image);
      r.Optional("alphaVector", a.alphaVector);
      r.Optional("enabledOnNotForsed", a.enabledOnNotForsed);
      r.Optional("enabledOnForsed", a.enabledOnForsed);
    }, false);
    f.Records<TextAlpha>("texts", b.texts, [](TextAlpha& a, FieldReader& r) {
      r("text", a.text);
      r.Optional("alphaVector", a.alphaVector);
      r.Optional("enabledOnNotForsed", a.enabledOnNotForsed);
      r.Optional("enabledOnForsed", a.enabledOnForsed);
    }, false);
  });
  // All fields are optional, so a scene can set up just the kinds of flying text it uses.
  r.Add<FlyingText>("FlyingText", [](FlyingText& t, FieldReader& f) {
    f.Optional("money", t.money);
    f.Optional("speed", t.speed);
    f.Optional("wheel", t.wheel);
    f.Optional("reward", t.reward);
    f.Optional("exp", t.exp);
    f.Optional("moneyText", t.moneyText);
    f.Optional("speedText", t.speedText);
    f.Optional("wheelText", t.wheelText);
    f.Optional("rewardText", t.rewardText);
    f.Optional("expText", t.expText);
    f.Optional("sprites", t.sprites);
    f.Optional("expImage", t.expImage);
  });
  r.Add<FeedbackEffect>("FeedbackEffect", [](FeedbackEffect& e, FieldReader& f) {
    f.Optional("duration", e.duration);
    f.Optional("shakeDistance", e.shakeDistance);
    f.Optional("shakes", e.shakes);
    f.Optional("popScale", e.popScale);
    f.Optional("flashColor", e.flashColor);
  });
  r.Add<WindowSound>("WindowSound", [](WindowSound& w, FieldReader& f) {
    ReadSoundName(f, "open", w.open);
    ReadSoundName(f, "close", w.close);
  });
}

}  // namespace cove
