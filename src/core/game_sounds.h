// GameSounds: the game's sounds by name, each with the description it is
// generated from, and the sea music. The names are what components and the
// scene file ask for.
#pragma once

#include <string>
#include <vector>

#include "engine/sound_synth.h"

namespace cove {

struct NamedSound {
  std::string name;
  SoundDescription sound;
};

struct GameSounds {
  static constexpr const char* kIslandTap = "island_tap";
  static constexpr const char* kCoinRushStart = "coin_rush_start";
  static constexpr const char* kCoinRushEnd = "coin_rush_end";
  static constexpr const char* kCoinCaught = "coin_caught";
  static constexpr const char* kBonusCollected = "bonus_collected";
  static constexpr const char* kShipBought = "ship_bought";
  static constexpr const char* kDetailBought = "detail_bought";
  static constexpr const char* kUpgradeBought = "upgrade_bought";
  static constexpr const char* kPurchaseRefused = "purchase_refused";
  static constexpr const char* kLevelUp = "level_up";
  static constexpr const char* kWindowOpen = "window_open";
  static constexpr const char* kWindowClose = "window_close";
  static constexpr const char* kWheelSpin = "wheel_spin";
  static constexpr const char* kWheelTick = "wheel_tick";
  static constexpr const char* kWheelWin = "wheel_win";
  static constexpr const char* kDailyClaimed = "daily_claimed";
  static constexpr const char* kOfflineClaimed = "offline_claimed";
  static constexpr const char* kNewIsland = "new_island";
  static constexpr const char* kSwitch = "switch";
  static constexpr const char* kVoyageAsk = "voyage_ask";
  static constexpr const char* kNewVoyage = "new_voyage";

  static constexpr const char* kSeaMusic = "sea";

  static const std::vector<NamedSound>& Effects();
  // Null for a name that is no effect of the game.
  static const SoundDescription* Find(const std::string& name);
  static const MusicDescription& SeaMusic();
};

}  // namespace cove
