// Scene file fields of the ships, the island's income and the bonuses ships
// collect.
#include "engine/effects.h"
#include "fleet/bonus_behavior.h"
#include "fleet/bonus_point.h"
#include "fleet/coin_catcher.h"
#include "fleet/island_controller.h"
#include "fleet/island_flying_coin.h"
#include "fleet/island_flying_experience.h"
#include "fleet/ship.h"
#include "fleet/ship_bonus_lighting.h"
#include "fleet/ship_click.h"
#include "fleet/tail_controller.h"
#include "scene/bindings/bindings.h"
#include "tutorial/bonus_tutorial.h"
#include "ui/progress_bar.h"

namespace cove {

// Throughout these bindings a field read as f("name", ...) is required, and one read with Optional
// may be left out, keeping the value the component already has. Moving a field from the second
// form to the first makes existing scenes without it fail to load.
void BindFleet(ComponentRegistry& r) {
  r.Add<IslandController>("IslandController", [](IslandController& c, FieldReader& f) {
    f("minLevel", c.minLevel);
    f("maxClickCount", c.maxClickCount);
    f("clickCountDecrease", c.clickCountDecrease);
    f("autoclickStartDelay", c.autoclickStartDelay);
    f("autoclickMinDelay", c.autoclickMinDelay);
    f("clickDelay", c.clickDelay);
    f("forcingMoneyDuration", c.forcingMoneyDuration);
    // The only field of this component that may be missing; the surrounding numbers and references
    // must all be given.
    f.Optional("forcingMoneyModifier", c.forcingMoneyModifier);
    f("modifierMantissa", c.modifierMantissa);
    f("modifierExponent", c.modifierExponent);
    f("moneySet", c.moneySet);
    f("clickEffectSet", c.clickEffectSet);
    f("experienceSet", c.experienceSet);
    f("progressbar", c.progressbar);
    f("fontain", c.fontain);
  });
  // Makes "IslandController.Click" a valid call for the lists ReadCalls handles, such as a
  // button's onClick. The action must be registered under the same type name as the component,
  // since the target is searched for by that name.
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
    f.Optional("splash", s.splash);
    f.Optional("riseOutOfScreen", s.riseOutOfScreen);
    // The bonus tutorial, when the scene has one, is found when the ship asks.
    Ship* ship = &s;
    // The callback is stored in the ship it points to, so the bare pointer holds as long as the
    // callback is called through that ship. Looking the tutorial up on each call makes the loading
    // order of the two irrelevant; in a scene without one the call does nothing.
    s.beginBonusTutorial = [ship] {
      if (BonusTutorial* t = BonusTutorial::Find(ship->scene())) t->Begin();
    };
  });
  r.Add<CoinCatcher>("CoinCatcher", [](CoinCatcher& c, FieldReader& f) {
    f.Optional("sprites", c.sprites);
    f.Optional("islandController", c.islandController);
    // The key is accepted, but its value is stored nowhere.
    f.Skip("island");
  });
  r.AddAction<CoinCatcher>("CoinCatcher", "CatchCoin", [](CoinCatcher& c) { c.CatchCoin(); });
  r.Add<TailController>("TailController", [](TailController& t, FieldReader& f) {
    f("ship", t.ship);
    f.Optional("trail", t.trail);
  });
  r.Add<TailScrollRect>("TailScrollRect", [](TailScrollRect&, FieldReader&) {});
  // Only the ship is required; the texts, pointer parts, controller and insets may each be left
  // out.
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
    // The scene gives a layer number, while the component wants a bit mask with that one bit set:
    // layer 8 becomes 1u << 8, or 256.
    int32_t layer = 0;
    f("layer", layer);  // the bonuses' layer; the rays hit nothing else
    // Must come before the shift: shifting a 32-bit value by a negative count or by 32 and more is
    // undefined. Layer 0 is valid and gives mask 1.
    if (layer < 0 || layer > 31) FieldReader::Fail(f.where() + ".layer", "must be 0 to 31");
    b.mask = 1u << layer;
    // The line and the click handler are required, while the four colours and the distance fall
    // back to the class's defaults.
    f("line", b.line);
    f("shipClick", b.shipClick);
    f.Optional("red", b.red);
    f.Optional("blue", b.blue);
    f.Optional("green", b.green);
    f.Optional("yellow", b.yellow);
    f.Optional("distance", b.distance);
  });
  r.Add<BonusPoint>("BonusPoint", [](BonusPoint& p, FieldReader& f) { f.Optional("active", p.active); });
  // Every field is optional, so a record with nothing but its type loads with the class's
  // defaults.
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
}

}  // namespace cove
