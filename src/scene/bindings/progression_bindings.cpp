// Scene file fields of the level displays, the level-up queue's windows and
// the quests panel.
#include "fleet/island_controller.h"
#include "progression/button_manager.h"
#include "progression/level_display.h"
#include "progression/level_reward.h"
#include "progression/panel_quests.h"
#include "progression/progress_bar_fill.h"
#include "progression/screen_level.h"
#include "progression/top_menu.h"
#include "progression/window_level_up.h"
#include "progression/window_new_island.h"
#include "progression/window_new_ship.h"
#include "rewards/bonus_generator.h"
#include "scene/bindings/bindings.h"
#include "ui/progress_bar.h"
#include "upgrades/piers_upgrade.h"
#include "world/scroll_manager.h"

namespace cove {

// Registers both the fields and the actions of these classes. Fields are filled while a scene
// loads; actions run when a scene's call list names them as "Type.Action". Renaming an action
// string here therefore breaks the scenes that call it, though the C++ still compiles.
void BindProgression(ComponentRegistry& r) {
  r.Add<LevelDisplay>("LevelDisplay", [](LevelDisplay& d, FieldReader& f) {
    f("title", d.title);
    f("fill", d.fill);
    // Accepted in the record and not stored, so scenes that carry the key still load.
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
  r.Add<TopMenu>("TopMenu", [](TopMenu& t, FieldReader& f) { f.Optional("rect", t.rect); });
  r.Add<ButtonManager>("ButtonManager", [](ButtonManager& b, FieldReader& f) {
    f.Optional("offlineRewardWindow", b.offlineRewardWindow);
  });
  // The target of such a call is the object with the ButtonManager; the window to open is the
  // entry's separate "arg" object. An entry without "arg" hands over null.
  r.AddObjectAction<ButtonManager>("ButtonManager", "OpenWindow",
                                   [](ButtonManager& b, GameObject* w) { b.OpenWindow(w); });
  r.AddObjectAction<ButtonManager>("ButtonManager", "CloseWindow",
                                   [](ButtonManager& b, GameObject* w) { b.CloseWindow(w); });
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
  // Takes the entry's "value", read as a double and narrowed to float here. An entry that leaves
  // it out passes 0.
  r.AddNumberAction<WindowLevelUp>("WindowLevelUp", "AddLevelReward",
                                   [](WindowLevelUp& w, double m) { w.AddLevelReward(static_cast<float>(m)); });
  r.AddAction<WindowLevelUp>("WindowLevelUp", "Close", [](WindowLevelUp& w) { w.Close(); });
  // All six fields are required: a scene must supply the text patterns for every case, even one it
  // never reaches.
  r.Add<LevelReward>("LevelReward", [](LevelReward& l, FieldReader& f) {
    f("piersList", l.piersList);
    f("islandsList", l.islandsList);
    f("levelsToShipsText", l.levelsToShipsText);
    f("oneLevelToShip", l.oneLevelToShip);
    f("someLevelsToShip", l.someLevelsToShip);
    f("noLevelsToShip", l.noLevelsToShip);
  });
  r.AddAction<LevelReward>("LevelReward", "AddLevelReward", [](LevelReward& l) { l.AddLevelReward(); });
  r.Add<PanelQuests>("PanelQuests", [](PanelQuests& q, FieldReader& f) {
    f("button", q.button);
    f("progressBar", q.progressBar);
    f("lvlText", q.lvlText);
    f("questText", q.questText);
    f.Optional("rankText", q.rankText);
    // Inside this lambda `r` is the reader of one quest's record and hides the registry. Errors
    // raised through it therefore name the quest they belong to.
    f.Records<PanelQuests::LevelReward>("levels", q.levels, [](PanelQuests::LevelReward& l, FieldReader& r) {
      r("level", l.level);
      // Required, as ReadChoice is by default. The words are matched exactly, capitals included,
      // and the map sorts its keys, so a wrong word fails with "must be one of EXP, MONEY, RANDOM,
      // SPEED".
      ReadChoice(r, "rewardType", l.rewardType,
                 {{"MONEY", QuestRewardType::MONEY}, {"SPEED", QuestRewardType::SPEED},
                  {"EXP", QuestRewardType::EXP}, {"RANDOM", QuestRewardType::RANDOM}});
    });
    // The level-up window measures an island's progress between these goals.
    if (q.levels.size() < 2) FieldReader::Fail(f.where() + ".levels", "needs at least two quests");
    // Starts at 1 because the first quest has none before it. Levels must rise strictly, so equal
    // ones are refused too: with 2, 5, 5 the pair 2 and 5 passes, then 5 <= 5 fails and the
    // message names levels[2].
    for (size_t i = 1; i < q.levels.size(); ++i) {
      if (q.levels[i].level <= q.levels[i - 1].level) {
        FieldReader::Fail(f.where() + ".levels[" + std::to_string(i) + "].level", "must be above the one before");
      }
    }
    f("textPattern", q.textPattern);
    f.Optional("repeatEvery", q.repeatEvery);
    // 0 is accepted and only negative numbers are refused.
    if (q.repeatEvery < 0) FieldReader::Fail(f.where() + ".repeatEvery", "must be 0 or more");
    f.Optional("chainPattern", q.chainPattern);
    f.Optional("renownPerLevel", q.renownPerLevel);
    // Written as a negated comparison so that a NaN fails as well: NaN >= 0 is false, whereas a
    // test for renownPerLevel < 0 would let it through.
    if (!(q.renownPerLevel >= 0)) FieldReader::Fail(f.where() + ".renownPerLevel", "must be 0 or more");
    f.Optional("allDoneText", q.allDoneText);
    f.Optional("message", q.message);
    f("bgs", q.bgs);
    f.Optional("opened", q.opened);
  });
  r.AddAction<PanelQuests>("PanelQuests", "QuestDone", [](PanelQuests& q) { q.QuestDone(); });
  r.Add<WindowNewIsland>("WindowNewIsland", [](WindowNewIsland& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("islandName", w.islandName);
    f("islandImage", w.islandImage);
    f("islandNames", w.islandNames);
    f("islandSprites", w.islandSprites);
    f("levels", w.levels);
    f("sm", w.sm);
    // Checked once all three lists are read. Names and pictures may outnumber the levels but not
    // fall short: three levels with four names and three pictures load, while two pictures fail.
    // This keeps every index into `levels` valid in the other two lists.
    if (w.islandNames.size() < w.levels.size() || w.islandSprites.size() < w.levels.size()) {
      FieldReader::Fail(f.where() + ".levels", "needs a name and a picture for every level");
    }
  });
  // Lets a button in the scene close the window; the other windows of the level-up queue bound
  // here register the same action under their own type names.
  r.AddAction<WindowNewIsland>("WindowNewIsland", "Close", [](WindowNewIsland& w) { w.Close(); });
  // The background and rays may be left out, as in the other two windows here; the name, icon and
  // piers are required.
  r.Add<WindowNewShip>("WindowNewShip", [](WindowNewShip& w, FieldReader& f) {
    f.Optional("back", w.back);
    f.Optional("rays", w.rays);
    f("shipName", w.shipName);
    f("shipIcon", w.shipIcon);
    f("piersArray", w.piersArray);
  });
  r.AddAction<WindowNewShip>("WindowNewShip", "Close", [](WindowNewShip& w) { w.Close(); });
}

}  // namespace cove
