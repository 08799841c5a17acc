// Scene file fields of the wheel, the island pictures and the quests panel.
#include <map>
#include <memory>

#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "upgrades/piers_upgrade.h"
#include "progression/level_reward.h"
#include "progression/panel_quests.h"
#include "progression/window_level_up.h"
#include "progression/window_new_ship.h"
#include "rewards/offline_reward.h"
#include "rewards/coin_rush_text_switcher.h"
#include "rewards/daile_activate.h"
#include "rewards/daily_reward_state.h"
#include "rewards/daily_state.h"
#include "rewards/daily_window_controller.h"
#include "rewards/polundra_timer.h"
#include "rewards/bonus_generator.h"
#include "rewards/flying_wheel_reward.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/free_spin_offer.h"
#include "rewards/roulette_rotation.h"
#include "rewards/wheel_button.h"
#include "rewards/sector_controller.h"
#include "scene/bindings/bindings.h"
#include "upgrades/pier_manager.h"
#include "world/island_sprite_controller.h"
#include "world/level_sprite_controller.h"
#include "world/particle_destroyer.h"
#include "world/plane_level.h"
#include "world/text_on_click_behavior.h"

namespace cove {

namespace {

// A named choice read from a string field.
template <class E>
void ReadChoice(FieldReader& f, const char* name, E& out, const std::map<std::string, E>& choices,
                bool required = true) {
  // The word goes into a local first and out is written only after a match, so a failed read never
  // leaves a half-chosen value behind.
  std::string s;
  if (required) {
    f(name, s);
  } else {
    // Leaves out as the caller set it when the field is absent. Without this return, s would stay
    // empty and the lookup below would reject it as an unknown word.
    if (!f.Has(name)) return;
    f.Optional(name, s);
  }
  // Keys match exactly, capitals included, so "money" does not find "MONEY".
  auto it = choices.find(s);
  if (it == choices.end()) {
    std::string all;
    // Lists the accepted words, with a comma before each but the first. A map iterates in key
    // order, so the sector kinds come out as "BlackMark, Bonus, Money" whatever order they were
    // written in.
    for (auto& [k, v] : choices) all += (all.empty() ? "" : ", ") + k;
    FieldReader::Fail(f.where() + "." + name, "must be one of " + all);
  }
  // Depends on Fail not returning, since the iterator would otherwise be the end of the map.
  out = it->second;
}

// Built once at start-up and shared by each read of a curve. It has to be constructed before a
// scene is read, so no static initializer in another source should load one. A curve becomes
// available to scenes by adding its name here.
const std::map<std::string, Ease> kEases = {
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
};

}  // namespace

// Registers the wheel, its sectors, the island pictures, the quests panel and the daily reward
// components. Lists that belong together are compared by length as soon as they are read, so a
// mismatch is reported with the field's path and not met later by index.
void BindRewardScreens(ComponentRegistry& r) {
  r.Add<RouletteRotation>("RouletteRotation", [](RouletteRotation& w, FieldReader& f) {
    f("rouletteName", w.rouletteName);
    f("time", w.time);
    f("sectorCount", w.sectorCount);
    // The false makes the curve optional: a wheel without one keeps the ease it was built with.
    ReadChoice(f, "animationCurve", w.animationCurve, kEases, false);
    // The panel's opener is the WheelButton on the object named.
    auto opener = std::make_shared<Ref<WheelButton>>();
    // The typed reference asks for the WheelButton on that object, although the wheel itself
    // stores only a plain component.
    f.Optional("wb", *opener);
    // Converts to the plain reference once deferred work runs. An empty opener leaves w.wb as it
    // was. The wheel is captured by reference and must still be at the same address then, while
    // the shared pointer keeps the opener alive.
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
    // Level i goes with factor i, so five levels need five modifiers. Leaving both out compares 0
    // with 0 and passes; nums is a separate list and takes no part in the check.
    if (w.levels.size() != w.modifiers.size()) {
      FieldReader::Fail(f.where() + ".modifiers", "needs one factor per entry of levels");
    }
  });
  r.AddAction<RouletteRotation>("RouletteRotation", "Roll", [](RouletteRotation& w) { w.Roll(); });
  r.AddAction<RouletteRotation>("RouletteRotation", "FreeRoll", [](RouletteRotation& w) { w.FreeRoll(); });
  r.Add<FreeSpinOffer>("FreeSpinOffer", [](FreeSpinOffer& o, FieldReader& f) {
    f("wheel", o.wheel);
    f("lifebuoys", o.lifebuoys);
    f("offer", o.offer);
  });
  // Shares its type name with Roll and FreeRoll above, so a scene reaches each wheel action with
  // the prefix "RouletteRotation.".
  r.AddAction<RouletteRotation>("RouletteRotation", "OpenWheel", [](RouletteRotation& w) { w.OpenWheel(); });
  r.AddAction<RouletteRotation>("RouletteRotation", "UpdateInfo", [](RouletteRotation& w) { w.UpdateInfo(); });
  r.Add<SectorController>("SectorController", [](SectorController& s, FieldReader& f) {
    // "type" names the component in the file, so the sector's kind is "kind".
    ReadChoice(f, "kind", s.type,
               {{"Money", SectorController::RewardType::Money},
                {"Bonus", SectorController::RewardType::Bonus},
                {"BlackMark", SectorController::RewardType::BlackMark}});
    // From here on nothing is required, and nothing is checked against the kind: a BlackMark
    // sector may carry a reward without an error.
    f.Optional("startReward", s.startReward);
    f.Optional("bonusId", s.bonusId);
    f.Optional("bg", s.bg);
    f.Optional("blackShip", s.blackShip);
    f.Optional("title", s.title);
    f.Optional("startRewardMantissa", s.startRewardMantissa);
    f.Optional("startRewardExponent", s.startRewardExponent);
  });
  r.Add<FlyingWheelReward>("FlyingWheelReward", [](FlyingWheelReward& w, FieldReader& f) {
    f.Optional("text", w.text);
    f.Optional("image", w.image);
  });
  // The pictures and the level range must be given. The effect, its text and their sizes may be
  // left out and then keep the component's own values.
  r.Add<IslandSpriteController>("IslandSpriteController", [](IslandSpriteController& c, FieldReader& f) {
    f("sprites", c.sprites);
    f.Optional("changeSpriteEffectPref", c.changeSpriteEffectPref);
    f.Optional("changeSpriteTextPref", c.changeSpriteTextPref);
    f.Optional("effectScale", c.effectScale);
    f.Optional("sizeIncrease", c.sizeIncrease);
    f.Optional("islandNumber", c.islandNumber);
    f("minLevel", c.minLevel);
    f("maxLevel", c.maxLevel);
  });
  r.Add<LevelSpriteController>("LevelSpriteController", [](LevelSpriteController& c, FieldReader& f) {
    f("levels", c.levels);
    f("sprites", c.sprites);
    // Picture i belongs to level i, so a list of four levels with three pictures is refused here.
    if (c.levels.size() != c.sprites.size()) {
      FieldReader::Fail(f.where() + ".sprites", "needs one picture per entry of levels");
    }
  });
  r.Add<PlaneLevel>("PlaneLevel", [](PlaneLevel& p, FieldReader& f) { f("level", p.level); });
  // Neither this type nor ParticleDestroyer has fields, yet both need an entry so that a scene can
  // name them.
  r.Add<TextOnClickBehavior>("TextOnClickBehavior", [](TextOnClickBehavior&, FieldReader&) {});
  r.Add<ParticleDestroyer>("ParticleDestroyer", [](ParticleDestroyer&, FieldReader&) {});
  r.Add<PanelQuests>("PanelQuests", [](PanelQuests& q, FieldReader& f) {
    f("button", q.button);
    f("progressBar", q.progressBar);
    f("lvlText", q.lvlText);
    f("questText", q.questText);
    f.Optional("rankText", q.rankText);
    // The callback's r is the reader for a single quest and hides the registry r outside it.
    // Records fills q.levels in file order, which the check on rising levels depends on.
    f.Records<PanelQuests::LevelReward>("levels", q.levels, [](PanelQuests::LevelReward& l, FieldReader& r) {
      r("level", l.level);
      // Required, as the last argument of ReadChoice is left at true. A wrong word fails with
      // "must be one of EXP, MONEY, RANDOM, SPEED".
      ReadChoice(r, "rewardType", l.rewardType,
                 {{"MONEY", QuestRewardType::MONEY}, {"SPEED", QuestRewardType::SPEED},
                  {"EXP", QuestRewardType::EXP}, {"RANDOM", QuestRewardType::RANDOM}});
    });
    // The level-up window measures an island's progress between these goals.
    if (q.levels.size() < 2) FieldReader::Fail(f.where() + ".levels", "needs at least two quests");
    // Compares each goal with its neighbour, which is enough to prove the whole list rises. With
    // 10, 30, 20 the first pair passes and the second fails, and the message names levels[2].
    for (size_t i = 1; i < q.levels.size(); ++i) {
      if (q.levels[i].level <= q.levels[i - 1].level) {
        FieldReader::Fail(f.where() + ".levels[" + std::to_string(i) + "].level", "must be above the one before");
      }
    }
    f("textPattern", q.textPattern);
    f.Optional("message", q.message);
    f("bgs", q.bgs);
    f.Optional("opened", q.opened);
  });
  r.AddAction<PanelQuests>("PanelQuests", "QuestDone", [](PanelQuests& q) { q.QuestDone(); });

  r.Add<DaileActivate>("DaileActivate", [](DaileActivate& d, FieldReader& f) {
    // Without this field the component keeps its own unlock level; the child object, by contrast,
    // must be named.
    f.Optional("unlockLevel", d.unlockLevel);
    f("child", d.child);
    f.Skip("island");
  });
  r.Add<DailyState>("DailyState", [](DailyState& d, FieldReader& f) {
    f("title", d.title);
    f.Optional("disable", d.disable);
    f.Optional("enable", d.enable);
    f.Optional("enableText", d.enableText);
    f.Optional("flag", d.flag);
  });
  // Lets a scene list refresh the state through "DailyState.UpdateTime"; no argument or number is
  // passed on.
  r.AddAction<DailyState>("DailyState", "UpdateTime", [](DailyState& d) { d.UpdateTime(); });
  r.Add<DailyRewardState>("DailyRewardState", [](DailyRewardState& d, FieldReader& f) {
    // Only the day and its reward are required. The texts and state objects are optional, so a
    // day's entry may show just some of them.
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
  r.Add<DailyWindowController>("DailyWindowController", [](DailyWindowController& d, FieldReader& f) {
    // The days, the claim button and the lifebuoy counter must be present, while the effect, the
    // flying text and the timer may be missing.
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
    // Accepted in the entry but not stored; minLevel, read above, is the only level setting the
    // timer takes from the scene.
    f.Skip("island");
  });
  r.Add<CoinRushTextSwitcher>("CoinRushTextSwitcher", [](CoinRushTextSwitcher& c, FieldReader& f) {
    f("texts", c.texts);
  });
}

}  // namespace cove

namespace cove {

// Registers the level-up and new-ship windows, the level reward and the offline reward, with the
// actions their buttons call. Two of those actions take their number from the scene, so buttons
// that differ only in the factor can share one action.
void BindLevelUpAndOffline(ComponentRegistry& r) {
  r.Add<WindowLevelUp>("WindowLevelUp", [](WindowLevelUp& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    // A window whose amounts are laid out on their own moves neither group.
    f.Optional("rewardObject", w.rewardObject);
    f.Optional("levelRewardObject", w.levelRewardObject);
    f("textField", w.textField);
    f("islandsList", w.islandsList);
    f("quest", w.quest);
    f("islandBackground", w.islandBackground);
    f("islandFill", w.islandFill);
    f("islandProgressText", w.islandProgressText);
    f.Optional("islandProgressDuration", w.islandProgressDuration);
    f("rewardText", w.rewardText);
    f("rewardButton", w.rewardButton);
  });
  // An entry with "call": "WindowLevelUp.AddLevelReward" and "value": 2 ends in
  // AddLevelReward(2.0f). With no "value" the window is passed 0.
  r.AddNumberAction<WindowLevelUp>("WindowLevelUp", "AddLevelReward",
                                   [](WindowLevelUp& w, double m) { w.AddLevelReward(static_cast<float>(m)); });
  r.AddAction<WindowLevelUp>("WindowLevelUp", "Close", [](WindowLevelUp& w) { w.Close(); });
  r.Add<WindowNewShip>("WindowNewShip", [](WindowNewShip& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("shipName", w.shipName);
    f("shipIcon", w.shipIcon);
    f("piersArray", w.piersArray);
  });
  r.AddAction<WindowNewShip>("WindowNewShip", "Close", [](WindowNewShip& w) { w.Close(); });
  // The component of this name, not PanelQuests::LevelReward, which is one record in the quests
  // panel's list.
  r.Add<LevelReward>("LevelReward", [](LevelReward& l, FieldReader& f) {
    f("piersList", l.piersList);
    f("islandsList", l.islandsList);
    f("levelsToShipsText", l.levelsToShipsText);
    f("oneLevelToShip", l.oneLevelToShip);
    f("someLevelsToShip", l.someLevelsToShip);
    f("noLevelsToShip", l.noLevelsToShip);
  });
  // Takes no number, unlike the window's action of the same name; the type before the dot tells
  // the two apart.
  r.AddAction<LevelReward>("LevelReward", "AddLevelReward", [](LevelReward& l) { l.AddLevelReward(); });
  r.Add<OfflineReward>("OfflineReward", [](OfflineReward& o, FieldReader& f) {
    f("window", o.window);
    f("shipsList", o.shipsList);
    f("islands", o.islands);
    // This factor and maxTime must be given, whereas expModifier and bonusModifier may stay at the
    // component's own values. The checks below run after all the reads and so cover those values
    // as well.
    f("modifier", o.modifier);
    f.Optional("expModifier", o.expModifier);
    f("maxTime", o.maxTime);
    f.Optional("bonusModifier", o.bonusModifier);
    f("bgs", o.bgs);
    f.Optional("text", o.text);
    // Each is a divisor or a factor of money: a value below its floor would
    // divide by zero or take money from the player.
    if (o.expModifier < 1) FieldReader::Fail(f.where() + ".expModifier", "must be 1 or more");
    // At the floor of 1 a factor changes nothing, so a bonus can never shrink the amount it is
    // applied to.
    if (o.bonusModifier < 1) FieldReader::Fail(f.where() + ".bonusModifier", "must be 1 or more");
    // Zero is accepted here and for maxTime; only negative values are refused.
    if (o.modifier < 0) FieldReader::Fail(f.where() + ".modifier", "must be 0 or more");
    if (o.maxTime < 0) FieldReader::Fail(f.where() + ".maxTime", "must be 0 or more");
  });
  // The factor is the entry's "value" narrowed to float. It is set by each calling entry and does
  // not pass through the range checks above, which cover only the component's own fields.
  r.AddNumberAction<OfflineReward>("OfflineReward", "AddOfflineReward",
                                   [](OfflineReward& o, double m) { o.AddOfflineReward(static_cast<float>(m)); });
}

}  // namespace cove
