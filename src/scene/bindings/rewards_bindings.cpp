// Scene file fields of the money counter, bonuses, lifebuoys, the wheel, the
// offline and daily rewards and POLUNDRA.
#include <map>
#include <memory>

#include "engine/effects.h"
#include "fleet/island_controller.h"
#include "rewards/bonus_generator.h"
#include "rewards/change_money_pulse.h"
#include "rewards/coin_manager.h"
#include "rewards/coin_rush_text_switcher.h"
#include "rewards/daile_activate.h"
#include "rewards/daily_reward_state.h"
#include "rewards/daily_state.h"
#include "rewards/daily_window_controller.h"
#include "rewards/flying_wheel_reward.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/free_spin_offer.h"
#include "rewards/income_rate.h"
#include "rewards/offline_reward.h"
#include "rewards/polundra_timer.h"
#include "rewards/roulette_rotation.h"
#include "rewards/sector_controller.h"
#include "rewards/upgrade_wheel_window.h"
#include "rewards/wheel_button.h"
#include "rewards/wheel_unlock.h"
#include "rewards/window_unlock_wheel.h"
#include "rewards/window_upgrade_wheel.h"
#include "rewards/wheel_sound.h"
#include "rewards/wheel_win_banner.h"
#include "scene/bindings/bindings.h"
#include "ui/text_manager.h"
#include "upgrades/pier_manager.h"
#include "world/scroll_manager.h"

namespace cove {

namespace {

// Connects the reward components to the scene file. For each component BindRewards registers a
// type name with a lambda that copies named fields into the object, and for some also named
// actions that call a method on it. Fields read by calling the reader directly have to be in the
// file, while those read with Optional may be left out and keep the value the component already
// has. Range checks follow the reads in the same lambda and report the path of the bad field
// through FieldReader::Fail. The table here holds the ease names a scene may give for the wheel's
// animationCurve.
const std::map<std::string, Ease> kEases = {
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
};

}  // namespace

// None of the lambdas registered here captures anything from this function, so each works only on
// the component and reader it is handed and can run for many components after this call has
// returned.
void BindRewards(ComponentRegistry& r) {
  r.Add<CoinManager>("CoinManager", [](CoinManager& c, FieldReader& f) { f.Optional("text", c.text); });
  // The islands and piers are required, while either text may be missing, so code that uses
  // moneyText or expText has to allow for an unset reference.
  r.Add<IncomeRate>("IncomeRate", [](IncomeRate& i, FieldReader& f) {
    f("islands", i.islands);
    f("piers", i.piers);
    f.Optional("moneyText", i.moneyText);
    f.Optional("expText", i.expText);
  });
  r.Add<ChangeMoneyPulse>("ChangeMoneyPulse", [](ChangeMoneyPulse& p, FieldReader& f) { f.Optional("anim", p.anim); });
  r.Add<BonusGenerator>("BonusGenerator", [](BonusGenerator& g, FieldReader& f) {
    f("bonusDelay", g.bonusDelay);
    // A delay of 0 is accepted and -1 is refused. The test comes after the read because it looks
    // at the stored value, not at the text in the file.
    if (g.bonusDelay < 0) FieldReader::Fail(f.where() + ".bonusDelay", "must be 0 or more");
    // Inside this lambda r is the reader of a single bonus record and hides the registry of the
    // same name. Its where() therefore points at the record that failed, not at the whole
    // BonusGenerator.
    f.Records<cove::Bonus>("bonuses", g.bonuses, [](cove::Bonus& b, FieldReader& r) {
      r("name", b.name);
      r("template", b.template_);
      r("chance", b.chance);
      r("unlockLevel", b.unlockLevel);
      // A weight below 0 would take its share from the kinds before it.
      if (b.chance < 0) FieldReader::Fail(r.where() + ".chance", "must be 0 or more");
    });
  });
  r.Add<LifebuoyManager>("LifebuoyManager", [](LifebuoyManager& l, FieldReader& f) {
    f("seconds", l.seconds);
    f("upgrade", l.upgrade);
    f.Optional("tm", l.tm);
    f.Optional("bar", l.bar);
    f.Optional("timer", l.timer);
    f.Optional("flag", l.flag);
  });
  r.Add<RouletteRotation>("RouletteRotation", [](RouletteRotation& w, FieldReader& f) {
    f("rouletteName", w.rouletteName);
    f("time", w.time);
    f("sectorCount", w.sectorCount);
    // The name is looked up in kEases, so "OutCubic" in the file gives Ease::OutCubic. A new curve
    // has to be added to that table before a scene can use it.
    ReadChoice(f, "animationCurve", w.animationCurve, kEases, false);
    // The panel's opener is the WheelButton on the object named.
    auto opener = std::make_shared<Ref<WheelButton>>();
    // The reference is read as a WheelButton, not straight into wb, which holds a plain Component.
    // It sits on the heap because the deferred call below needs it after this lambda has ended; a
    // local Ref would be gone by then.
    f.Optional("wb", *opener);
    // The copy into wb is put off because the reference may not be resolved while fields are still
    // being read. The lambda shares ownership of opener but holds w by reference, so the component
    // must stay at the same address until the deferred calls have run. If no button was found, wb
    // is left as it was.
    f.context().Defer([opener, &w] {
      if (*opener) w.wb = Ref<Component>(opener->get());
    });
    f("lm", w.lm);
    f.Optional("flyingReward", w.flyingReward);
    f("arrow", w.arrow);
    f.Optional("rewardEffect", w.rewardEffect);
    f("sectors", w.sectors);
    f.Optional("levels", w.levels);
    f.Optional("modifiers", w.modifiers);
    f.Optional("nums", w.nums);
    f("spinButton", w.spinButton);
    f.Optional("winText", w.winText);
    f.Optional("winBanner", w.winBanner);
    // The two lists are parallel, entry for entry, so this check has to come after both reads.
    // Three levels with three modifiers pass, three with two fail, and two empty lists pass as
    // well.
    if (w.levels.size() != w.modifiers.size()) {
      FieldReader::Fail(f.where() + ".modifiers", "needs one factor per entry of levels");
    }
  });
  // The two strings are how a scene names the call, so changing either one means changing the
  // scenes too, while the C++ method can be renamed freely. The lambda only forwards and adds no
  // condition of its own.
  r.AddAction<RouletteRotation>("RouletteRotation", "Roll", [](RouletteRotation& w) { w.Roll(); });
  r.AddAction<RouletteRotation>("RouletteRotation", "FreeRoll", [](RouletteRotation& w) { w.FreeRoll(); });
  // All three references are required, since the offer ties together a wheel, the lifebuoys and
  // the object in offer.
  r.Add<FreeSpinOffer>("FreeSpinOffer", [](FreeSpinOffer& o, FieldReader& f) {
    f("wheel", o.wheel);
    f("lifebuoys", o.lifebuoys);
    f("offer", o.offer);
  });
  r.AddAction<RouletteRotation>("RouletteRotation", "OpenWheel", [](RouletteRotation& w) { w.OpenWheel(); });
  r.AddAction<RouletteRotation>("RouletteRotation", "UpdateInfo", [](RouletteRotation& w) { w.UpdateInfo(); });
  r.Add<SectorController>("SectorController", [](SectorController& s, FieldReader& f) {
    // "type" names the component in the file, so the sector's kind is "kind".
    ReadChoice(f, "kind", s.type,
               {{"Money", SectorController::RewardType::Money},
                {"Bonus", SectorController::RewardType::Bonus},
                {"BlackMark", SectorController::RewardType::BlackMark}});
    // Everything after the kind is optional whatever the kind is, so a sector with missing reward
    // fields still loads and keeps the component's defaults for them.
    f.Optional("startReward", s.startReward);
    f.Optional("bonusId", s.bonusId);
    f.Optional("bg", s.bg);
    f.Optional("blackShip", s.blackShip);
    f.Optional("title", s.title);
    f.Optional("startRewardMantissa", s.startRewardMantissa);
    f.Optional("startRewardExponent", s.startRewardExponent);
  });
  r.Add<WheelWinBanner>("WheelWinBanner", [](WheelWinBanner& b, FieldReader& f) {
    f("banner", b.banner);
    f.Optional("prize", b.prize);
    f.Optional("icon", b.icon);
    f.Optional("duration", b.duration);
    // Written as a negated comparison so that a NaN is refused along with 0 and negative values,
    // as every comparison with NaN is false. The default is tested too when the file gives no
    // duration.
    if (!(b.duration > 0)) FieldReader::Fail(f.where() + ".duration", "must be more than 0");
  });
  r.Add<FlyingWheelReward>("FlyingWheelReward", [](FlyingWheelReward& w, FieldReader& f) {
    f.Optional("text", w.text);
    f.Optional("image", w.image);
  });
  // There are no fields to read, but the type still has to be registered so that a scene can place
  // it, call WheelSwitch on it and name it as wb of a RouletteRotation.
  r.Add<WheelButton>("WheelButton", [](WheelButton&, FieldReader&) {});
  r.AddAction<WheelButton>("WheelButton", "WheelSwitch", [](WheelButton& w) { w.WheelSwitch(); });
  r.Add<WheelUnlock>("WheelUnlock", [](WheelUnlock& w, FieldReader& f) {
    f("minLevel", w.minLevel);
    f.Optional("viewport", w.viewport);
  });
  r.AddAction<WheelUnlock>("WheelUnlock", "UnlockWheel", [](WheelUnlock& w) { w.UnlockWheel(); });
  // This minLevel is separate from the required one of WheelUnlock. A scene that changes one has
  // to change the other itself, as nothing here copies or compares them.
  r.Add<WindowUnlockWheel>("WindowUnlockWheel", [](WindowUnlockWheel& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f.Optional("minLevel", w.minLevel);
  });
  r.AddAction<WindowUnlockWheel>("WindowUnlockWheel", "Close", [](WindowUnlockWheel& w) { w.Close(); });
  r.Add<WindowUpgradeWheel>("WindowUpgradeWheel", [](WindowUpgradeWheel& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("text", w.text);
    f("btn", w.btn);
    f("wheels", w.wheels);
    f("sm", w.sm);
  });
  r.AddAction<WindowUpgradeWheel>("WindowUpgradeWheel", "Close", [](WindowUpgradeWheel& w) { w.Close(); });
  r.Add<UpgradeWheelWindow>("UpgradeWheelWindow", [](UpgradeWheelWindow& w, FieldReader& f) {
    f("child", w.child);
    f("fade", w.fade);
    f("text", w.text);
    f("btn", w.btn);
  });
  r.AddAction<UpgradeWheelWindow>("UpgradeWheelWindow", "Close", [](UpgradeWheelWindow& w) { w.Close(); });
  r.Add<OfflineReward>("OfflineReward", [](OfflineReward& o, FieldReader& f) {
    f("window", o.window);
    f("shipsList", o.shipsList);
    f("islands", o.islands);
    f("modifier", o.modifier);
    f.Optional("expModifier", o.expModifier);
    f("maxTime", o.maxTime);
    f.Optional("bonusModifier", o.bonusModifier);
    f("bgs", o.bgs);
    f.Optional("text", o.text);
    f.Optional("awayText", o.awayText);
    // Each is a divisor or a factor of money: a value below its floor would
    // divide by zero or take money from the player.
    if (o.expModifier < 1) FieldReader::Fail(f.where() + ".expModifier", "must be 1 or more");
    // With 1 as the floor this factor can leave the reward alone or raise it, never shrink it: 1
    // and 2 pass, 0.5 fails. As the field is optional, the component's default has to pass too.
    if (o.bonusModifier < 1) FieldReader::Fail(f.where() + ".bonusModifier", "must be 1 or more");
    // Unlike the two above, this factor may lie between 0 and 1, so 0.5 is accepted and only a
    // negative value is refused.
    if (o.modifier < 0) FieldReader::Fail(f.where() + ".modifier", "must be 0 or more");
    if (o.maxTime < 0) FieldReader::Fail(f.where() + ".maxTime", "must be 0 or more");
  });
  // Scene numbers arrive as double and are narrowed to float here, so 1.5 comes through exactly
  // while 0.1 is rounded to the nearest float.
  r.AddNumberAction<OfflineReward>("OfflineReward", "AddOfflineReward",
                                   [](OfflineReward& o, double m) { o.AddOfflineReward(static_cast<float>(m)); });
  r.Add<DaileActivate>("DaileActivate", [](DaileActivate& d, FieldReader& f) {
    f.Optional("unlockLevel", d.unlockLevel);
    f("child", d.child);
    // The scene entry is passed over on purpose: no member of DaileActivate receives it, so
    // changing island in the file has no effect on this component.
    f.Skip("island");
  });
  r.Add<DailyState>("DailyState", [](DailyState& d, FieldReader& f) {
    f("title", d.title);
    f.Optional("disable", d.disable);
    f.Optional("enable", d.enable);
    f.Optional("enableText", d.enableText);
    f.Optional("flag", d.flag);
  });
  r.AddAction<DailyState>("DailyState", "UpdateTime", [](DailyState& d) { d.UpdateTime(); });
  // Only the day number and the reward are required. The texts, the image and the objects for the
  // different looks may each be missing, so a day can be shown with just some of them.
  r.Add<DailyRewardState>("DailyRewardState", [](DailyRewardState& d, FieldReader& f) {
    f("dayNumber", d.dayNumber);
    f("reward", d.reward);
    f.Optional("dayText", d.dayText);
    f.Optional("rewardText", d.rewardText);
    f.Optional("flag", d.flag);
    f.Optional("enable", d.enable);
    f.Optional("focused", d.focused);
    f.Optional("disable", d.disable);
    f.Optional("image", d.image);
  });
  // The list of days, the button and the lifebuoys are required; the prefabs, the effect scale and
  // the timer are extras a scene may leave out.
  r.Add<DailyWindowController>("DailyWindowController", [](DailyWindowController& d, FieldReader& f) {
    f("rewards", d.rewards);
    f("button", d.button);
    f.Optional("rewardTextPref", d.rewardTextPref);
    f.Optional("claimEffectPref", d.claimEffectPref);
    f.Optional("effectScale", d.effectScale);
    f.Optional("timer", d.timer);
    f("lifebuoys", d.lifebuoys);
  });
  r.AddAction<DailyWindowController>("DailyWindowController", "Claim", [](DailyWindowController& d) { d.Claim(); });
  r.Add<PolundraTimer>("PolundraTimer", [](PolundraTimer& p, FieldReader& f) {
    f("timer", p.timer);
    f("fill", p.fill);
    f("minLevel", p.minLevel);
    f("seconds", p.seconds);
    f("pack", p.pack);
    f.Optional("message", p.message);
    f("bgs", p.bgs);
    f.Skip("island");
  });
  r.Add<CoinRushTextSwitcher>("CoinRushTextSwitcher", [](CoinRushTextSwitcher& c, FieldReader& f) {
    f("texts", c.texts);
  });
  r.Add<WheelSound>("WheelSound", [](WheelSound& w, FieldReader& f) { f.Optional("wheel", w.wheel); });
}

}  // namespace cove
