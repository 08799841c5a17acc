// Scene file fields of the fleet, island and upgrade components.
#include "engine/effects.h"
#include "fleet/coin_catcher.h"
#include "fleet/island_controller.h"
#include "fleet/island_flying_coin.h"
#include "fleet/island_flying_experience.h"
#include "fleet/ship.h"
#include "fleet/ship_bonus_lighting.h"
#include "fleet/ship_click.h"
#include "fleet/tail_controller.h"
#include "progression/progress_bar.h"
#include "rewards/change_money_pulse.h"
#include "rewards/coin_manager.h"
#include "rewards/flying_text.h"
#include "rewards/lifebuoy_manager.h"
#include "scene/bindings/bindings.h"
#include "tutorial/bonus_tutorial.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"
#include "upgrades/price_manager.h"

namespace cove {

// Registers the readers of the sea components and, for some of them, the actions a scene can call.
// An action's type and name together form the "call" text that ReadCalls looks up, so renaming
// either string here breaks scenes that use it. Fields read with the plain call have to be
// present, while Optional ones leave the component's own value when absent.
void BindFleet(ComponentRegistry& r) {
  r.Add<IslandController>("IslandController", [](IslandController& c, FieldReader& f) {
    f("minLevel", c.minLevel);
    f("maxClickCount", c.maxClickCount);
    f("clickCountDecrease", c.clickCountDecrease);
    f("autoclickStartDelay", c.autoclickStartDelay);
    f("autoclickMinDelay", c.autoclickMinDelay);
    f("clickDelay", c.clickDelay);
    f("forcingMoneyDuration", c.forcingMoneyDuration);
    // The one tuning number here that may be left out; the others, the modifier's mantissa and
    // exponent among them, must be given.
    f.Optional("forcingMoneyModifier", c.forcingMoneyModifier);
    f("modifierMantissa", c.modifierMantissa);
    f("modifierExponent", c.modifierExponent);
    f("moneySet", c.moneySet);
    f("clickEffectSet", c.clickEffectSet);
    f("experienceSet", c.experienceSet);
    f("progressbar", c.progressbar);
    f("fontain", c.fontain);
  });
  // Makes "IslandController.Click" usable in a list such as a button's "onClick". The wrapper
  // takes only the component, so an "arg" or "value" in the entry has no effect on it.
  r.AddAction<IslandController>("IslandController", "Click", [](IslandController& c) { c.Click(); });
  r.Add<IslandFlyingCoin>("IslandFlyingCoin", [](IslandFlyingCoin& c, FieldReader& f) {
    f.Optional("text", c.text);
    f.Optional("anim", c.anim);
  });
  r.Add<IslandFlyingExperience>("IslandFlyingExperience", [](IslandFlyingExperience& c, FieldReader& f) {
    f.Optional("text", c.text);
    f.Optional("anim", c.anim);
  });
  r.Add<Ship>("Ship", [](Ship& s, FieldReader& f) {
    f("_rise", s._rise);
    f("_icon", s._icon);
    f("_coin", s._coin);
    f.Optional("hand", s.hand);
    f.Optional("riseOutOfScreen", s.riseOutOfScreen);
    // The bonus tutorial, when the scene has one, is found when the ship asks.
    Ship* ship = &s;
    // The function is stored in the ship it points to, so the plain pointer holds as long as that
    // ship stays at its address; copied into another ship, it would still look in the first one's
    // scene. Find runs on each call, and when it returns null the call does nothing.
    s.beginBonusTutorial = [ship] {
      if (BonusTutorial* t = BonusTutorial::Find(ship->scene())) t->Begin();
    };
  });
  r.Add<CoinCatcher>("CoinCatcher", [](CoinCatcher& c, FieldReader& f) {
    f.Optional("sprites", c.sprites);
    f.Optional("islandController", c.islandController);
    // Named here only to be passed over: the value is not stored in the component.
    f.Skip("island");
  });
  r.AddAction<CoinCatcher>("CoinCatcher", "CatchCoin", [](CoinCatcher& c) { c.CatchCoin(); });
  r.Add<TailController>("TailController", [](TailController& t, FieldReader& f) {
    f("ship", t.ship);
    f.Optional("trail", t.trail);
  });
  // Has no fields to read, but it must be registered for a scene to name it by its type.
  r.Add<TailScrollRect>("TailScrollRect", [](TailScrollRect&, FieldReader&) {});
  r.Add<ShipClick>("ShipClick", [](ShipClick& s, FieldReader& f) {
    f("ship", s.ship);
    f.Optional("flyingText", s.flyingText);
    f.Optional("pointer", s.pointer);
    f.Optional("arrow", s.arrow);
    f.Optional("clock", s.clock);
    f.Optional("color", s.color);
    f.Optional("trail", s.trail);
    f.Optional("islandController", s.islandController);
    f.Optional("pointerTopInset", s.pointerTopInset);
    f.Optional("pointerBottomInset", s.pointerBottomInset);
    f.Optional("pointerSideInset", s.pointerSideInset);
  });
  r.Add<ShipBonusLighting>("ShipBonusLighting", [](ShipBonusLighting& b, FieldReader& f) {
    int32_t layer = 0;
    f("layer", layer);  // the bonuses' layer; the rays hit nothing else
    // The range is checked before the shift, because shifting a 32-bit value by a negative count
    // or by 32 and more is undefined in C++.
    if (layer < 0 || layer > 31) FieldReader::Fail(f.where() + ".layer", "must be 0 to 31");
    // The mask has one bit set: layer 0 gives 1 and layer 8 gives 256. The unsigned literal lets
    // layer 31 use the top bit without overflowing a signed int.
    b.mask = 1u << layer;
    f("line", b.line);
    f("shipClick", b.shipClick);
    f.Optional("red", b.red);
    f.Optional("blue", b.blue);
    f.Optional("green", b.green);
    f.Optional("yellow", b.yellow);
    f.Optional("distance", b.distance);
  });
}

// Every field in this group is optional, so a scene can place these components with no fields and
// keep the values they start with.
void BindRewards(ComponentRegistry& r) {
  r.Add<CoinManager>("CoinManager", [](CoinManager& c, FieldReader& f) { f.Optional("text", c.text); });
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
  r.Add<ChangeMoneyPulse>("ChangeMoneyPulse", [](ChangeMoneyPulse& p, FieldReader& f) { f.Optional("anim", p.anim); });
}

// Registers the upgrade buttons, the piers and the price text. Two readers do more than copy
// fields: the upgrade button finishes one reference in a deferred step, and the pier fills a fixed
// set of details from a list and checks its length in two places.
void BindUpgrades(ComponentRegistry& r) {
  r.Add<GlobalUpgradeButton>("GlobalUpgradeButton", [](GlobalUpgradeButton& g, FieldReader& f) {
    f.Optional("islandNumber", g.islandNumber);
    f("modifierName", g.modifierName);
    f("descriptionName", g.descriptionName);
    f("startPriceMantissa", g.startPriceMantissa);
    f("startPriceExponent", g.startPriceExponent);
    f("modifier", g.modifier);
    f("increase", g.increase);
    f("startReward", g.startReward);
    f("maxReward", g.maxReward);
    f("cost", g.cost);
    f("descriptionText", g.descriptionText);
    f("rewardText", g.rewardText);
    f("stateText", g.stateText);
    f("costText", g.costText);
    f("buttonIcon", g.buttonIcon);
    f("buttonColors", g.buttonColors);
    // The button keeps the counter as a plain component; read it by its type.
    auto counter = std::make_shared<Ref<LifebuoyManager>>();
    // Read into a shared reference and not a local one, because the reader returns before the
    // deferred function below uses it.
    f.Optional("lifebuoys", *counter);
    // Copies whatever the reference holds when deferred work runs, an empty one included. The
    // button is captured by reference, so it must still exist at the same address at that point.
    f.context().Defer([&g, counter] { g.lifebuoys = *counter; });
  });
  // The second type is the argument's: the action receives a button, or null when the call
  // supplies none. Without an argument, a call on button A runs A.Upgrade(A); with button B as
  // argument it runs A.Upgrade(B).
  r.AddAction<GlobalUpgradeButton, GlobalUpgradeButton>(
      "GlobalUpgradeButton", "Upgrade", [](GlobalUpgradeButton& g, GlobalUpgradeButton* button) {
        g.Upgrade(button ? *button : g);
      });
  r.Add<PierManager>("PierManager", [](PierManager& p, FieldReader& f) {
    f.Optional("islandNumber", p.islandNumber);
    f("shipIcon", p.shipIcon);
    f("minLvl", p.minLvl);
    f("shipDescription", p.shipDescription);
    f.Optional("black", p.black);
    f("shipPref", p.shipPref);
    f("size", p.size);
    f("rise", p.rise);
    f("angle", p.angle);
    f("shipName", p.shipName);
    f.Optional("shipDisplayName", p.shipDisplayName);
    f("startPriceMantissa", p.startPriceMantissa);
    f("startPriceExponent", p.startPriceExponent);
    f("startRaidTime", p.startRaidTime);
    f("startReward", p.startReward);
    f("speedAngle", p.speedAngle);
    f("speedLinear", p.speedLinear);
    f("speedRaidModifier", p.speedRaidModifier);
    // The three details share one shape in the file: "details": [{...}, {...}, {...}].
    std::vector<int> slots;
    // The integers in slots are never given a value; the list serves only to count records, while
    // the data goes into p.details. The init capture i lives in the lambda and moves on with each
    // record, so the first fills details[0] and the second details[1]. It needs mutable for that.
    f.Records<int>("details", slots, [&, i = size_t{0}](int&, FieldReader& d) mutable {
      // Stops a surplus record before it indexes past the end of details, and reports it under
      // that record's own path.
      if (i >= p.details.size()) FieldReader::Fail(d.where(), "a pier has exactly three details");
      ShipDetail& x = p.details[i++];
      d("name", x.name);
      d("maxLvl", x.maxLvl);
      // May be left out, and the detail then keeps the level it was built with; its maximum and
      // its costs must be given.
      d.Optional("currentLvl", x.currentLvl);
      d("changeReward", x.changeReward);
      d("changeRaidTime", x.changeRaidTime);
      d("sizeModifier", x.sizeModifier);
      d("startCostMantissa", x.startCostMantissa);
      d("startCostExponent", x.startCostExponent);
      d("costIncreaseMantissa", x.costIncreaseMantissa);
      d("costIncreaseExponent", x.costIncreaseExponent);
      d.Optional("miniature", x.miniature);
      d.Optional("shipSprites", x.shipSprites);
    });
    // Catches the opposite case, too few records. Two entries pass the check inside the callback
    // but leave slots at 2 against 3 details, and the third would otherwise keep its initial
    // values unnoticed.
    if (slots.size() != p.details.size()) {
      FieldReader::Fail(f.where() + ".details", "a pier has exactly three details");
    }
    f("ships", p.ships);
    f.Optional("color", p.color);
    f.Optional("spriteForMenu", p.spriteForMenu);
    f("islandController", p.islandController);
    f.Optional("lifebuoys", p.lifebuoys);
  });
  // Takes no argument, unlike the action of the same name on GlobalUpgradeButton, so
  // "PierManager.Upgrade" always acts on the target's own pier.
  r.AddAction<PierManager>("PierManager", "Upgrade", [](PierManager& p) { p.Upgrade(); });
  r.Add<PriceManager>("PriceManager", [](PriceManager& p, FieldReader& f) {
    f.Optional("prefix", p.prefix);
    f.Optional("postfix", p.postfix);
  });
}

}  // namespace cove
