// Scene file fields of the piers, the global upgrades and the ship upgrade
// window with its miniatures.
#include <cstdint>
#include <memory>
#include <string>

#include "core/big_digit.h"
#include "fleet/island_controller.h"
#include "rewards/lifebuoy_manager.h"
#include "scene/bindings/bindings.h"
#include "ui/text_manager.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/miniature_contoller.h"
#include "upgrades/miniatures_manager.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"
#include "upgrades/price_manager.h"
#include "upgrades/ship_target.h"
#include "upgrades/upgrade_menu_manager.h"
#include "upgrades/window_controller.h"
#include "upgrades/windows_manager.h"

namespace cove {

namespace {

// A price read as its two halves: never negative (paying it would give money),
// and below the largest amount the short number text has a suffix for.
void CheckPrice(const std::string& where, const char* mantissaField, double mantissa,
                int64_t exponent) {
  // Both failures below are reported on the mantissa field, so the error points at a key such as
  // PierManager.startPriceMantissa even when the exponent is what makes the price too large.
  const std::string at = where + "." + mantissaField;
  if (mantissa < 0) FieldReader::Fail(at, "must be 0 or more");
  // Three powers of ten for each suffix in postfix, plus one group for amounts under a thousand,
  // which carry none. With 10 suffixes, for example, the limit is 3 * (10 + 1) = 33, so 1e32
  // passes and 1e33 is refused.
  constexpr int64_t kShownExponents = 3 * static_cast<int64_t>(BigDigit::postfix.size() + 1);
  // The exponent compared is the one BigDigit reports for both halves together, not the exponent
  // field as written, because the mantissa counts towards the size of the price too.
  if (BigDigit(mantissa, exponent).Exponent() >= kShownExponents) {
    FieldReader::Fail(at, "with its exponent makes more than the game can show (1e" +
                              std::to_string(kShownExponents) + " or more)");
  }
}

}  // namespace

// Gives the registry a reader for each type name here. A field read with f(...) must be in the
// file or the build stops with an error naming it, while one read with f.Optional leaves the
// member at its initial value when the key is absent. Add must come before AddAction for the same
// name, because AddAction looks the entry up with at(), which throws when there is none.
void BindUpgrades(ComponentRegistry& r) {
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
    // Upgrades shorten the raid from this time, so it must leave them some;
    // a ship without outbound speed never leaves the screen.
    if (!(p.startRaidTime > 0)) FieldReader::Fail(f.where() + ".startRaidTime", "must be more than 0");
    if (!(p.speedRaidModifier > 0)) FieldReader::Fail(f.where() + ".speedRaidModifier", "must be more than 0");
    // Needs both halves of the price, so it has to stay after the two reads above.
    CheckPrice(f.where(), "startPriceMantissa", p.startPriceMantissa, p.startPriceExponent);
    // The three details share one shape in the file: "details": [{...}, {...}, {...}].
    std::vector<int> slots;
    // The details live in p.details, which is not a vector, while Records can only fill one. The
    // int list is therefore a throwaway that gives Records something to size, and the callback
    // writes to p.details instead. The counter i belongs to the callback, and mutable lets it
    // advance from one entry to the next.
    f.Records<int>("details", slots, [&, i = size_t{0}](int&, FieldReader& d) mutable {
      // Stops a fourth entry before it is written past the end of p.details. The error names that
      // entry, details[3].
      if (i >= p.details.size()) FieldReader::Fail(d.where(), "a pier has exactly three details");
      ShipDetail& x = p.details[i++];
      d("name", x.name);
      d("maxLvl", x.maxLvl);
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
      // Checked ahead of currentLvl, since a negative maxLvl would leave no valid current level
      // and the error would then blame the wrong field.
      if (x.maxLvl < 0) FieldReader::Fail(d.where() + ".maxLvl", "must be 0 or more");
      // Both ends are allowed: with maxLvl 5, levels 0 to 5 pass and 6 fails. When currentLvl is
      // absent from the file, the member's initial value is what gets tested.
      if (x.currentLvl < 0 || x.currentLvl > x.maxLvl) {
        FieldReader::Fail(d.where() + ".currentLvl", "must be 0 to maxLvl");
      }
      CheckPrice(d.where(), "startCostMantissa", x.startCostMantissa, x.startCostExponent);
      CheckPrice(d.where(), "costIncreaseMantissa", x.costIncreaseMantissa, x.costIncreaseExponent);
    });
    // Catches a list that is too short. An empty list never runs the callback, so the test inside
    // it cannot notice missing entries.
    if (slots.size() != p.details.size()) {
      FieldReader::Fail(f.where() + ".details", "a pier has exactly three details");
    }
    f("ships", p.ships);
    f.Optional("color", p.color);
    f.Optional("spriteForMenu", p.spriteForMenu);
    f("islandController", p.islandController);
    // The pier keeps the counter as a plain component; read it by its type.
    auto counter = std::make_shared<Ref<LifebuoyManager>>();
    // Reading a Ref stores the address of its slot in a deferred callback that runs after this
    // function has returned. A local Ref would be gone by then, so it sits in shared memory
    // instead.
    f.Optional("lifebuoys", *counter);
    // Deferred after the read above, and deferred callbacks run in order, so the Ref is already
    // resolved when it is copied. The captured pointer also keeps the Ref alive until then. With
    // no "lifebuoys" in the file, an empty Ref is copied.
    f.context().Defer([&p, counter] { p.lifebuoys = *counter; });
  });
  r.AddAction<PierManager>("PierManager", "Upgrade", [](PierManager& p) { p.Upgrade(); });
  r.Add<GlobalUpgradeButton>("GlobalUpgradeButton", [](GlobalUpgradeButton& g, FieldReader& f) {
    f.Optional("islandNumber", g.islandNumber);
    f("modifierName", g.modifierName);
    f("descriptionName", g.descriptionName);
    f("startPriceMantissa", g.startPriceMantissa);
    f("startPriceExponent", g.startPriceExponent);
    CheckPrice(f.where(), "startPriceMantissa", g.startPriceMantissa, g.startPriceExponent);
    f("modifier", g.modifier);
    f("increase", g.increase);
    f("startReward", g.startReward);
    f("maxReward", g.maxReward);
    f("cost", g.cost);
    f("descriptionText", g.descriptionText);
    f("rewardText", g.rewardText);
    f("stateText", g.stateText);
    f("costText", g.costText);
    f.Optional("effectText", g.effectText);
    f("buttonIcon", g.buttonIcon);
    f("buttonColors", g.buttonColors);
    // The button keeps the counter as a plain component; read it by its type.
    auto counter = std::make_shared<Ref<LifebuoyManager>>();
    f.Optional("lifebuoys", *counter);
    // Must stay after the read of "lifebuoys", as in the pier: deferred the other way round, it
    // would copy the Ref before its path had been resolved.
    f.context().Defer([&g, counter] { g.lifebuoys = *counter; });
  });
  // The second template argument picks the AddAction overload that looks for a GlobalUpgradeButton
  // on the object the call passes along. The pointer is null when the call passes no object, or
  // one without that component, and the button then upgrades itself.
  r.AddAction<GlobalUpgradeButton, GlobalUpgradeButton>(
      "GlobalUpgradeButton", "Upgrade", [](GlobalUpgradeButton& g, GlobalUpgradeButton* button) {
        g.Upgrade(button ? *button : g);
      });
  // Neither field is required, so an entry holding nothing but its type is valid.
  r.Add<PriceManager>("PriceManager", [](PriceManager& p, FieldReader& f) {
    f.Optional("prefix", p.prefix);
    f.Optional("postfix", p.postfix);
  });
  r.Add<PiersUpgrade>("PiersUpgrade", [](PiersUpgrade& p, FieldReader& f) {
    f("flag", p.flag);
    f("piers", p.piers);
  });
  // Only the pier is required; caption, amount and fill can each be left out.
  r.Add<ShipTarget>("ShipTarget", [](ShipTarget& t, FieldReader& f) {
    f("pier", t.pier);
    f.Optional("caption", t.caption);
    f.Optional("amount", t.amount);
    f.Optional("fill", t.fill);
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
    f.Optional("effectTM", w.effectTM);
    f("coin", w.coin);
    f("sandclock", w.sandclock);
    f.Optional("timeAnim", w.timeAnim);
    f.Optional("coinAnim", w.coinAnim);
  });
  r.Add<MiniaturesManager>("MiniaturesManager", [](MiniaturesManager& m, FieldReader& f) { f("mcs", m.mcs); });
  r.Add<MiniatureContoller>("MiniatureContoller", [](MiniatureContoller& m, FieldReader& f) {
    f("level", m.level);
    f("icon", m.icon);
    f("backLight", m.backLight);
    f("Light", m.Light);
    // Marks the key as read without checking or storing its value. Without this, Done would refuse
    // a file that has "island" as an unknown field.
    f.Skip("island");
  });
}

}  // namespace cove
