// Which keys of a save the scene's game knows.
#include "app/unknown_save_keys.h"

#include <algorithm>
#include <set>

#include "core/save_keys.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"
#include "services/sound_settings.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"
#include "world/island_sprite_controller.h"

namespace cove {

namespace {

// An amount is stored under two keys, its name followed by each suffix. Both have to be listed, or
// one half of a saved amount would be reported as unknown.
void AddPair(std::vector<std::string>& keys, const std::string& name) {
  keys.push_back(name + SaveKeys::kMantissa);
  keys.push_back(name + SaveKeys::kExponent);
}

}  // namespace

// Starts from the keys with fixed names, then adds those whose names are built from the scene's
// components. A key the game newly stores has to be added here as well, or UnknownSaveKeys will
// report it.
std::vector<std::string> KnownSaveKeys(const Scene& scene) {
  std::vector<std::string> keys = {
      SaveKeys::kGlobalResetting, SaveKeys::kLevel,         SaveKeys::kQuitTime,      SaveKeys::kPauseTime,
      SaveKeys::kShipTutorial,    SaveKeys::kBonusTutorial, SaveKeys::kTutorialStage, SaveKeys::kTapTic,
      SaveKeys::kQuestLevel,      SaveKeys::kQuestOpened,   SaveKeys::kDailyYear,     SaveKeys::kDailyMonth,
      SaveKeys::kDailyDay,        SaveKeys::kDailyDaysARaw, SaveKeys::kLevelRewardPending, SaveKeys::kAmbientMotion,
      SoundSettings::kEffectsKey, SoundSettings::kMusicKey,
  };
  for (const char* pair : {SaveKeys::kMoney, SaveKeys::kExp, SaveKeys::kStartExp, SaveKeys::kOfflineOffer}) {
    AddPair(keys, pair);
  }
  // These names depend on how the scene is configured, so they are built with the SaveKeys helpers
  // from each component's own fields. A component is handled by the first branch whose type it
  // matches; one that matches none adds nothing.
  scene.ForEachObject([&](GameObject& o) {
    for (const auto& c : o.components()) {
      if (const auto* p = dynamic_cast<const PierManager*>(c.get())) {
        for (const ShipDetail& d : p->details) keys.push_back(SaveKeys::PierDetail(p->shipName, d.name));
        for (const std::string& k :
             {SaveKeys::PierMaxLvl(p->shipName), SaveKeys::PierShipExist(p->shipName), SaveKeys::PierSize(p->shipName),
              SaveKeys::PierShipIcon(p->shipName), SaveKeys::PierBlackMark(p->shipName)}) {
          keys.push_back(k);
        }
      } else if (const auto* u = dynamic_cast<const GlobalUpgradeButton*>(c.get())) {
        keys.push_back(u->Key());
        keys.push_back(SaveKeys::GlobalUpgradeLevel(u->Key()));
      } else if (const auto* l = dynamic_cast<const LifebuoyManager*>(c.get())) {
        const std::string base = l->modifierName();
        // Built by the same helper as a button's level key, so a button and a lifebuoy sharing a
        // name yield this key twice.
        keys.push_back(SaveKeys::GlobalUpgradeLevel(base));
        keys.push_back(SaveKeys::LifebuoyCurrent(base));
        keys.push_back(SaveKeys::LifebuoyTimer(base));
      } else if (const auto* w = dynamic_cast<const RouletteRotation*>(c.get())) {
        keys.push_back(SaveKeys::WheelNum(w->rouletteName));
      } else if (const auto* s = dynamic_cast<const IslandSpriteController*>(c.get())) {
        keys.push_back(SaveKeys::IslandSpriteLevel(s->islandNumber));
      }
    }
  });
  // Sorting comes first because unique drops only neighbouring duplicates, and the binary search
  // in UnknownSaveKeys needs the order too.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

std::vector<std::string> UnknownSaveKeys(const Scene& scene) {
  const std::vector<std::string> known = KnownSaveKeys(scene);
  std::vector<std::string> unknown;
  // The result keeps the order in which Entries() lists the keys; the store itself is only read.
  for (const PrefEntry& e : scene.prefs().Entries()) {
    if (!std::binary_search(known.begin(), known.end(), e.key)) unknown.push_back(e.key);
  }
  return unknown;
}

// With 7 keys the line counts 7, names the first five and ends in "and 2 more"; with exactly five
// there is no such ending.
std::string UnknownSaveKeysLine(const std::vector<std::string>& keys) {
  if (keys.empty()) return {};
  constexpr size_t kNamed = 5, kLongest = 40;
  std::string named;
  for (size_t i = 0; i < keys.size() && i < kNamed; ++i) {
    std::string shown;
    for (unsigned char ch : keys[i].substr(0, kLongest)) shown += ch >= 0x20 && ch < 0x7f ? static_cast<char>(ch) : '?';
    // Tests the full length, not the cut one: a 40-byte key is shown whole, a 41-byte key as its
    // first 40 bytes and "...".
    if (keys[i].size() > kLongest) shown += "...";
    named += (i ? ", \"" : "\"") + shown + "\"";
  }
  if (keys.size() > kNamed) named += " and " + std::to_string(keys.size() - kNamed) + " more";
  return "the save holds " + std::to_string(keys.size()) + (keys.size() == 1 ? " key" : " keys") +
         " the game does not know, kept as they are: " + named;
}

}  // namespace cove
