// Scene file fields of the progression components.
#include "progression/button_manager.h"
#include "ui/interface_ierarchy.h"
#include "progression/level_display.h"
#include "ui/progress_bar.h"
#include "progression/progress_bar_fill.h"
#include "progression/screen_level.h"
#include "ui/text_manager.h"
#include "progression/top_menu.h"
#include "scene/bindings/bindings.h"

namespace cove {

void BindProgression(ComponentRegistry& r) {
  r.Add<TextManager>("TextManager", [](TextManager& t, FieldReader& f) {
    f.Optional("prefix", t.prefix);
    f.Optional("text", t.text);
    f.Optional("postfix", t.postfix);
  });
  r.Add<LevelDisplay>("LevelDisplay", [](LevelDisplay& d, FieldReader& f) {
    f("title", d.title);
    f("fill", d.fill);
    f.Skip("island");
  });
  r.AddAction<LevelDisplay>("LevelDisplay", "Resetting", [](LevelDisplay& d) { d.Resetting(); });
  r.Add<ProgressBarFill>("ProgressBarFill", [](ProgressBarFill& p, FieldReader& f) {
    f("fill", p.fill);
    f("text", p.text);
    f.Skip("island");
  });
  r.Add<ScreenLevel>("ScreenLevel", [](ScreenLevel& s, FieldReader& f) {
    f("progress", s.progress);
    f("button", s.button);
    f("title", s.title);
    f("minLevel", s.minLevel);
    f("maxLevel", s.maxLevel);
    f.Skip("island");
  });
  r.AddAction<ScreenLevel>("ScreenLevel", "LevelUp", [](ScreenLevel& s) { s.LevelUp(); });
  r.Add<ProgressBar>("ProgressBar", [](ProgressBar& b, FieldReader& f) {
    f.Optional("showDuration", b.showDuration);
    f.Optional("hideDuration", b.hideDuration);
    f("progress", b.progress);
    f("progressForced", b.progressForced);
    f.Optional("anim", b.anim);
    f.Optional("label", b.label);
    f.Optional("timer", b.timer);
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
  r.Add<InterfaceIerarchy>("InterfaceIerarchy",
                           [](InterfaceIerarchy& q, FieldReader& f) { f("windows", q.windows); });
  r.Add<ButtonManager>("ButtonManager", [](ButtonManager& b, FieldReader& f) {
    f.Optional("offlineRewardWindow", b.offlineRewardWindow);
  });
  r.AddObjectAction<ButtonManager>("ButtonManager", "OpenWindow",
                                   [](ButtonManager& b, GameObject* w) { b.OpenWindow(w); });
  r.AddObjectAction<ButtonManager>("ButtonManager", "CloseWindow",
                                   [](ButtonManager& b, GameObject* w) { b.CloseWindow(w); });
  r.Add<TopMenu>("TopMenu", [](TopMenu& t, FieldReader& f) { f.Optional("rect", t.rect); });
}

}  // namespace cove
