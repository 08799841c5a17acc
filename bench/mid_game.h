// A player in the middle of the game, for the benchmarks: level 40, every
// ship open at that level bought and half upgraded through the game's own
// purchase code, a few levels of the upgrades of the islands those ships are
// on, the tutorials over, today's daily reward claimed, and a minute of play behind them (ships
// out, bonuses on the sea, a raid under way). Everything is found by
// component, never by object path, so it follows the scene as it changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "app/game_session.h"
#include "core/island.h"
#include "core/save_keys.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "fleet/ship.h"
#include "fleet/bonus_point.h"
#include "rewards/daily_state.h"
#include "tutorial/bonus_tutorial.h"
#include "tutorial/tutorial.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove::bench {

inline constexpr double kFrame = 1.0 / 60;     // the window's and the headless run's frame
inline constexpr int32_t kMidGameLevel = 40;   // half-way through the islands
inline constexpr int kGlobalUpgradesEach = 5;  // levels bought of each island upgrade

// A session on a fixed fake clock and seed, so every run plays the same game.
inline SessionOptions BenchOptions(const std::filesystem::path& dataDir = {}) {
  SessionOptions o;
  o.memoryStore = dataDir.empty();
  o.dataDir = dataDir;
  o.fakeClock = true;
  o.clockStart = DateTime::From(2026, 3, 7, 12, 0, 0);
  o.seed = 3;
  return o;
}

template <class T>
std::vector<T*> AllOf(Scene& scene) {
  std::vector<T*> out;
  scene.ForEachObject([&](GameObject& o) {
    if (auto* c = o.GetComponent<T>()) out.push_back(c);
  });
  return out;
}

inline int BonusesOnSea(Scene& scene) {
  int n = 0;
  for (BonusPoint* p : AllOf<BonusPoint>(scene)) n += p->active ? 1 : 0;
  return n;
}

inline void Play(GameSession& s, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) s.Step(kFrame);
}

// Writes the mid-game save into the session's store and restarts on it.
inline void WriteMidGameSave(GameSession& s) {
  Preferences& prefs = s.prefs();
  const int32_t level =
      std::min<int32_t>(kMidGameLevel, static_cast<int32_t>(Island::Instance(s.scene()).maxExps().size()) - 1);
  prefs.SetInt(SaveKeys::kLevel, level);
  prefs.SetInt(SaveKeys::kShipTutorial, 0);
  prefs.SetInt(SaveKeys::kBonusTutorial, 1);
  for (Tutorial* t : AllOf<Tutorial>(s.scene())) {
    prefs.SetInt(t->stageParameter, static_cast<int32_t>(t->tutorials.size()));
  }
  const DateTime today = s.clock().Now();
  prefs.SetInt(SaveKeys::kDailyYear, today.Year());
  prefs.SetInt(SaveKeys::kDailyMonth, today.Month());
  prefs.SetInt(SaveKeys::kDailyDay, today.Day());
  s.Restart(false);
  s.Step(kFrame);  // every started component has read its save

  // Purchases go through the game so that prices, sizes and pictures agree.
  Island& island = Island::Instance(s.scene());
  island.ChangeMoney(BigDigit(1, 300));
  std::set<int32_t> openIslands;
  for (PierManager* p : AllOf<PierManager>(s.scene())) {
    if (p->black || p->minLvl > level) continue;
    openIslands.insert(p->islandNumber);
    if (!p->started()) {
      // A pier whose island is out of view has not run yet: its save key
      // is all a bought ship needs.
      prefs.SetInt(p->shipName + "_shipExist", 1);
      continue;
    }
    p->Upgrade();  // the ship
    const int32_t details = (p->MaxShipLevel() - 1) / 2;
    for (int32_t i = 0; i < details; ++i) p->Upgrade();
  }
  for (GlobalUpgradeButton* g : AllOf<GlobalUpgradeButton>(s.scene())) {
    if (!g->started() || !openIslands.count(g->islandNumber)) continue;
    for (int i = 0; i < kGlobalUpgradesEach; ++i) g->Upgrade(*g);
  }
  // Money and experience as a player at this level has them.
  const BigDigit maxExp = island.GetMaxExp();
  island.SavePair("Money", maxExp);
  island.SavePair("Exp", BigDigit(maxExp.Mantissa() / 2, maxExp.Exponent()));
  s.Restart(false);
}

// The mid-game save, then a minute of play and a raid under way.
inline void MidGame(GameSession& s) {
  WriteMidGameSave(s);
  Play(s, 60);
  std::vector<Ship*> ships = AllOf<Ship>(s.scene());
  const bool raiding = std::any_of(ships.begin(), ships.end(), [](Ship* x) { return x->InRaid(); });
  if (!raiding) {
    for (Ship* x : ships) {
      if (x->IsRotate()) {
        x->BeginRaid();
        break;
      }
    }
  }
  Play(s, 1);
}

}  // namespace cove::bench
