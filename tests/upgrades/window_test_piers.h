// Small piers and ship upgrade pages for the window, pier group and
// miniature tests: a pier's saved state is written before it starts, so each
// test says in one line what the pier holds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/pier_config.h"
#include "ui/text_manager.h"
#include "upgrades/pier_manager.h"
#include "upgrades/window_controller.h"

namespace cove::testing {

// Builds the piers and pages that the tests work on. PierSetup says what a pier holds; MakePier
// stores that in the Island under keys made from the pier's name, then creates the pier, which
// loads it on the next frame. MakePage builds a page with its parts linked, and the small helpers
// set level and money or read labels and visibility. The three-element arrays run in the order
// hull, sail, guns throughout, so an index means the same detail everywhere.
struct PierSetup {
  std::string name;
  int32_t minLvl = 1;
  std::array<int32_t, 3> max{3, 3, 3};
  std::array<int32_t, 3> lvl{0, 0, 0};
  bool bought = false;
  bool black = false;
  // Written to the saved state for a black pier alone; without black set it has no effect.
  int32_t marks = 0;
  double price = 100;  // purchase price; every detail level costs 10 more than the last, from 10
  // Seconds added to the raid by one level of each detail, so a negative step shortens it.
  std::array<float, 3> raidStep{-1.5f, 0, 0};
  std::array<int64_t, 3> rewardStep{0, 25, 10};
};

// Writes the pier's saved state, then builds it as the scene would. It starts
// (and loads that state) on the next frame.
inline PierManager& MakePier(Scene& scene, const PierSetup& s) {
  Island& island = Island::Instance(scene);
  const char* details[3] = {"Hull", "Sail", "Guns"};
  // Keys join the pier's name and the detail's, such as "Brig_Hull". Two piers of the same name in
  // one scene therefore share their saved state.
  for (int k = 0; k < 3; ++k) island.SetParameter(s.name + "_" + details[k], s.lvl[k]);
  island.SetParameter(s.name + "_shipExist", s.bought ? 1 : 0);
  // Looks at the guns alone, which is enough while details are filled in order: {3, 3, 2} stores 0
  // and {3, 3, 3} stores 1. A setup with full guns and an unfinished hull would be stored as full
  // too.
  island.SetParameter(s.name + "_maxLvl", s.bought && s.lvl[2] == s.max[2] ? 1 : 0);
  if (s.black) island.SetParameter(s.name + "_blackMark", s.marks);
  PierManager* pier = nullptr;
  // The callback configures the pier while it is being created, before its first frame, and hands
  // its address out through the captured pointer.
  scene.Instantiate(
      [&](GameObject& o) {
        PierManager& p = o.AddComponent<PierManager>();
        testing::PierConfig config{
            .shipName = s.name,
            .shipIcon = s.name + "_icon",
            .shipDescription = s.name + " description",
            .minLvl = s.minLvl,
            .black = s.black,
            .startPriceMantissa = s.price,
            .startRaidTime = 30,
            .startReward = 100,
        };
        const char* miniatures[3] = {"hull_mini", "sail_mini", "guns_mini"};
        for (int k = 0; k < 3; ++k) {
          config.details[k] = {.name = details[k],
                               .maxLvl = s.max[k],
                               .changeReward = s.rewardStep[k],
                               .changeRaidTime = s.raidStep[k],
                               .startCostMantissa = 10,
                               .costIncreaseMantissa = 10,
                               .miniature = miniatures[k]};
        }
        config.ApplyTo(p);
        pier = &p;
      },
      s.name);
  return *pier;
}

// Climbs one level at a time and never lowers: at or above the wanted level it does nothing.
inline void RaiseLevelTo(Scene& scene, int32_t level) {
  Island& island = Island::Instance(scene);
  while (island.Level() < level) island.LevelUp();
}

// Money set to exactly this amount.
inline void SetMoney(Scene& scene, const BigDigit& amount) {
  Island& island = Island::Instance(scene);
  // Goes through ChangeMoney with the difference, so the amount may fall as well as rise: from 100
  // to 5 it passes -95. Pages that follow the money hear of it as they would in play.
  island.ChangeMoney(amount - island.Money());
}

// Text goes on first, so it is already there when the TextManager joins the same object.
inline TextManager* Label(GameObject& page, const std::string& name) {
  GameObject& o = page.CreateChild(name);
  o.AddComponent<Text>();
  return &o.AddComponent<TextManager>();
}

// A page with every part wired, built under the given parent.
inline WindowController& MakePage(Scene& scene, GameObject* parent, const std::string& name) {
  WindowController* page = nullptr;
  scene.Instantiate(
      [&](GameObject& o) {
        WindowController& w = o.AddComponent<WindowController>();
        w.titleTM = Label(o, "title");
        w.titleFade = &o.CreateChild("titleFade");
        w.windowFade = &o.CreateChild("windowFade");
        w.icon = &o.CreateChild("icon").AddComponent<Image>();
        w.iconFade = &o.CreateChild("iconFade");
        // Lies inside iconFade, so switching that one object covers the level text too.
        w.fadeLevelTM = Label(*w.iconFade, "fadeLevel");
        w.descriptionTM = Label(o, "description");
        GameObject& chars = o.CreateChild("characteristics");
        // Parent of the level, raid time and reward labels, which a page shows or hides together.
        w.characteristics = &chars;
        w.upLevelTM = Label(chars, "level");
        w.raidTimeTM = Label(chars, "raidTime");
        w.rewardTM = Label(chars, "reward");
        // The animations share the objects of the figures they pulse, and tests expect the reward
        // effect under these same objects.
        w.timeAnim = &w.raidTimeTM->gameObject().AddComponent<Animation>();
        w.timeAnim->AddClip("pulse", 0.5f);
        w.coinAnim = &w.rewardTM->gameObject().AddComponent<Animation>();
        w.coinAnim->AddClip("pulse", 0.5f);
        w.detailLevelTM = Label(o, "detailLevel");
        w.bonusTM = Label(o, "bonus");
        w.profitIcon = &o.CreateChild("profitIcon").AddComponent<Image>();
        w.miniIcon = &o.CreateChild("miniIcon").AddComponent<Image>();
        GameObject& button = o.CreateChild("button");
        w.upgradeBtn = &button.AddComponent<Button>();
        w.upBtnTM = Label(button, "caption");
        w.cost = &button.CreateChild("cost");
        w.costTxt = &w.cost->CreateChild("amount").AddComponent<Text>();
        w.effectTM = Label(button, "effect");
        w.coin = "coin";
        w.sandclock = "sandclock";
        w.rewardEffectPref = [](GameObject& root) { root.CreateChild("sparkles"); };
        page = &w;
      },
      name, parent);
  // The scene owns the page; the reference is good for as long as the scene keeps that object.
  return *page;
}

// What a label reads as a whole.
inline std::string Content(const TextManager* tm) { return tm->prefix + tm->text + tm->postfix; }
// Asks for the object's own switch and not its parents'. Check iconFade itself, since the label
// inside it may count as shown while iconFade is off.
inline bool Shown(const GameObject* o) { return o->activeSelf(); }
inline bool Shown(const Component* c) { return c->gameObject().activeSelf(); }

}  // namespace cove::testing
