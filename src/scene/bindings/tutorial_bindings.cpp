// Scene file fields of the first-run tutorial and the bonus tutorial.
#include "fleet/bonus_point.h"
#include "progression/panel_quests.h"
#include "scene/bindings/bindings.h"
#include "tutorial/bonus_tutorial.h"
#include "tutorial/bonus_tutorial_arrow.h"
#include "tutorial/tut1.h"
#include "tutorial/tut2.h"
#include "tutorial/tut3.h"
#include "tutorial/tut4.h"
#include "tutorial/tut5.h"
#include "upgrades/upgrade_menu_manager.h"
#include "tutorial/tut6.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_hint.h"
#include "upgrades/pier_manager.h"

namespace cove {

// Registers the tutorial components, giving each a binder that reads its JSON fields into the
// component. None of them gets an action here, so these entries offer nothing for a scene's
// buttons to call. Fields read with f(...) must be present, and Skip lets an "island" key through
// with its value unread.
void BindTutorial(ComponentRegistry& r) {
  r.Add<Tutorial>("Tutorial", [](Tutorial& t, FieldReader& f) {
    f("tutorials", t.tutorials);
    f.Optional("activateList", t.activateList);
    f.Optional("stageParameter", t.stageParameter);
    f.Skip("island");
  });
  r.Add<Tut1>("Tut1", [](Tut1& t, FieldReader& f) { f("pier", t.pier); f.Skip("island"); });
  r.Add<Tut2>("Tut2", [](Tut2& t, FieldReader& f) {
    f("pier", t.pier);
    f.Optional("menu", t.menu);
    f.Skip("island");
  });
  r.Add<Tut3>("Tut3", [](Tut3& t, FieldReader& f) {
    f("ships", t.ships);
    f("quests", t.quests);
    f("text", t.text);
  });
  r.Add<Tut4>("Tut4", [](Tut4& t, FieldReader& f) { f("ships", t.ships); });
  r.Add<Tut5>("Tut5", [](Tut5& t, FieldReader& f) {
    f.Optional("button", t.button);
    f.Skip("island");
  });
  r.Add<Tut6>("Tut6", [](Tut6& t, FieldReader& f) {
    f("pier", t.pier);
    f.Optional("childUpgrade", t.childUpgrade);
    f.Skip("island");
  });
  r.Add<TutorialHint>("TutorialHint", [](TutorialHint& h, FieldReader& f) {
    // Each field may be left out, so a hint with nothing but its type passes. offset and offsets
    // are two separate keys: writing one for the other is not caught as an unknown field.
    f.Optional("targets", h.targets);
    f.Optional("searchUnder", h.searchUnder);
    f.Optional("searchName", h.searchName);
    f.Optional("offset", h.offset);
    f.Optional("offsets", h.offsets);
  });
  r.Add<BonusTutorial>("BonusTutorial", [](BonusTutorial& b, FieldReader& f) {
    // The leading underscore is part of the key in the scene file; a plain "expTemplate" would
    // leave "_expTemplate" missing and stop the build.
    f("_expTemplate", b._expTemplate);
    f("_speedTemplate", b._speedTemplate);
    f("_moneyTemplate", b._moneyTemplate);
    f("_expPoint", b._expPoint);
    f("_speedPoint", b._speedPoint);
    f("_moneyPoint", b._moneyPoint);
    f.Optional("arrow", b.arrow);
  });
  r.Add<BonusTutorialArrow>("BonusTutorialArrow", [](BonusTutorialArrow& a, FieldReader& f) {
    f.Optional("offset", a.offset);
  });
}

}  // namespace cove
