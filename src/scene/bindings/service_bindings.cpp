// Scene file fields of the services' components and the tutorials.
#include "engine/ui.h"
#include "rewards/bonus_point.h"
#include "scene/bindings/bindings.h"
#include "services/rank_controller.h"
#include "services/tap_tic_game.h"
#include "tutorial/bonus_tutorial.h"
#include "tutorial/bonus_tutorial_arrow.h"

namespace cove {

void BindServices(ComponentRegistry& r) {
  r.Add<TapTicGame>("TapTicGame", [](TapTicGame& t, FieldReader& f) {
    f.Optional("tapticBackground", t.tapticBackground);
    f.Optional("tapticIcon", t.tapticIcon);
    f.Optional("backgroundOn", t.backgroundOn);
    f.Optional("backgroundOff", t.backgroundOff);
    f.Optional("iconOn", t.iconOn);
    f.Optional("iconOff", t.iconOff);
    f.Skip("island");
  });
  r.AddAction<TapTicGame>("TapTicGame", "Toggle", [](TapTicGame& t) { t.Toggle(); });
  r.Add<RankController>("RankController", [](RankController& c, FieldReader& f) {
    f("progress", c.progress);
    f("rankNumber", c.rankNumber);
    f("rankName", c.rankName);
    f("names", c.names);
    f("levels", c.levels);
  });
  r.Add<BonusTutorial>("BonusTutorial", [](BonusTutorial& b, FieldReader& f) {
    f("_expTemplate", b._expTemplate);
    f("_speedTemplate", b._speedTemplate);
    f("_moneyTemplate", b._moneyTemplate);
    f("_expPoint", b._expPoint);
    f("_speedPoint", b._speedPoint);
    f("_moneyPoint", b._moneyPoint);
  });
  r.Add<BonusTutorialArrow>("BonusTutorialArrow", [](BonusTutorialArrow&, FieldReader&) {});
}

}  // namespace cove
