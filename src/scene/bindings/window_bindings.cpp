// Scene file fields of the ship upgrade window, the miniatures, bonuses and lifebuoys.
#include "engine/effects.h"
#include "engine/scroll_view.h"
#include "engine/ui.h"
#include "ui/text_manager.h"
#include "fleet/bonus_behavior.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "rewards/lifebuoy_manager.h"
#include "scene/bindings/bindings.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"
#include "upgrades/upgrade_menu_manager.h"
#include "upgrades/window_controller.h"
#include "upgrades/windows_manager.h"
#include "upgrades/miniature_contoller.h"
#include "upgrades/miniatures_manager.h"
#include "world/snap_scrolling.h"

namespace cove {

// Tells the registry how to read the upgrade window, its miniatures, the snapping page strip,
// bonuses and lifebuoys from a scene file. For each component entry the registry adds the
// component to its object and runs the reader given here, which fills the members by key; the
// actions are kept by name beside it for calls from the file. Add stores a fresh entry under the
// type name, dropping one registered earlier along with its actions, so actions have to follow
// their Add. Some names here are also bound in BindUpgrades and BindWorld, and the call order in
// GameComponents decides which binding is used.
void BindWindows(ComponentRegistry& r) {
  r.Add<PiersUpgrade>("PiersUpgrade", [](PiersUpgrade& p, FieldReader& f) {
    f("flag", p.flag);
    f("piers", p.piers);
  });
  r.AddAction<PiersUpgrade>("PiersUpgrade", "OpenShipUpgradeMenu", [](PiersUpgrade& p) { p.OpenShipUpgradeMenu(); });
  r.Add<UpgradeMenuManager>("UpgradeMenuManager", [](UpgradeMenuManager& m, FieldReader& f) {
    f("windows", m.windows);
    f("miniatures", m.miniatures);
  });
  r.AddAction<UpgradeMenuManager>("UpgradeMenuManager", "Close", [](UpgradeMenuManager& m) { m.Close(); });
  r.Add<WindowsManager>("WindowsManager", [](WindowsManager& w, FieldReader& f) { f("mcs", w.mcs); });
  r.Add<WindowController>("WindowController", [](WindowController& w, FieldReader& f) {
    f("titleTM", w.titleTM);
    f("upLevelTM", w.upLevelTM);
    f("raidTimeTM", w.raidTimeTM);
    f("rewardTM", w.rewardTM);
    f("detailLevelTM", w.detailLevelTM);
    f("bonusTM", w.bonusTM);
    f("upBtnTM", w.upBtnTM);
    f("fadeLevelTM", w.fadeLevelTM);
    f("descriptionTM", w.descriptionTM);
    f("icon", w.icon);
    f("miniIcon", w.miniIcon);
    f("profitIcon", w.profitIcon);
    f("windowFade", w.windowFade);
    f("iconFade", w.iconFade);
    f("titleFade", w.titleFade);
    f("cost", w.cost);
    f("costTxt", w.costTxt);
    f.Optional("rewardEffectPref", w.rewardEffectPref);
    f("characteristics", w.characteristics);
    f.Optional("effectScale", w.effectScale);
    f("upgradeBtn", w.upgradeBtn);
    f("coin", w.coin);
    f("sandclock", w.sandclock);
    f.Optional("timeAnim", w.timeAnim);
    f.Optional("coinAnim", w.coinAnim);
  });
  r.Add<SnapScrolling>("SnapScrolling", [](SnapScrolling& s, FieldReader& f) {
    f("snapSpeed", s.snapSpeed);
    f("scrollRect", s.scrollRect);
    f("pans", s.pans);
  });
  // A call from the file can carry an object and a number but no true or false, so the two states
  // of Scrolling get an action each.
  r.AddAction<SnapScrolling>("SnapScrolling", "ScrollingOn", [](SnapScrolling& s) { s.Scrolling(true); });
  r.AddAction<SnapScrolling>("SnapScrolling", "ScrollingOff", [](SnapScrolling& s) { s.Scrolling(false); });
  r.AddAction<SnapScrolling>("SnapScrolling", "Unset", [](SnapScrolling& s) { s.Unset(); });
  r.Add<MiniaturesManager>("MiniaturesManager", [](MiniaturesManager& m, FieldReader& f) { f("mcs", m.mcs); });
  r.Add<MiniatureContoller>("MiniatureContoller", [](MiniatureContoller& m, FieldReader& f) {
    f("level", m.level);
    f("icon", m.icon);
    f("backLight", m.backLight);
    f("Light", m.Light);
    // Accepted and ignored, so that a file with this key still passes the check for unknown
    // fields.
    f.Skip("island");
  });

  r.Add<BonusPoint>("BonusPoint", [](BonusPoint& p, FieldReader& f) { f.Optional("active", p.active); });
  r.Add<BonusGenerator>("BonusGenerator", [](BonusGenerator& g, FieldReader& f) {
    f("bonusDelay", g.bonusDelay);
    // The list itself is required but may be empty. In each entry the four fields are required and
    // other keys are refused, with the position in the error, as in bonuses[1].chance. The inner r
    // reads one entry and hides the registry of the same name.
    f.Records<cove::Bonus>("bonuses", g.bonuses, [](cove::Bonus& b, FieldReader& r) {
      r("name", b.name);
      r("template", b.template_);
      r("chance", b.chance);
      r("unlockLevel", b.unlockLevel);
    });
  });
  // Nothing is required here, so a bonus object names just the fields that differ from the
  // members' initial values.
  r.Add<BonusBehavior>("BonusBehavior", [](BonusBehavior& b, FieldReader& f) {
    f.Optional("bonusMoney", b.bonusMoney);
    f.Optional("bonusMaterial", b.bonusMaterial);
    f.Optional("bonusSpeed", b.bonusSpeed);
    f.Optional("bonusWheel", b.bonusWheel);
    f.Optional("modifier", b.modifier);
    f.Optional("textOnClick", b.textOnClick);
    f.Optional("textOnClickObject", b.textOnClickObject);
    f.Optional("outline", b.outline);
  });
  // This is the component that the "lifebuoys" fields of PierManager and GlobalUpgradeButton look
  // for on the object they name. The length and the upgrade are required, while the four display
  // references can be left out.
  r.Add<LifebuoyManager>("LifebuoyManager", [](LifebuoyManager& l, FieldReader& f) {
    f("seconds", l.seconds);
    f("upgrade", l.upgrade);
    f.Optional("tm", l.tm);
    f.Optional("bar", l.bar);
    f.Optional("timer", l.timer);
    f.Optional("flag", l.flag);
  });
}

}  // namespace cove
