// Every key of the save, in one place: these names are the save format, and
// a save written by any earlier version is read through them. A big number
// is a key pair, name + kMantissa (float) and name + kExponent (int); a
// per-entity key is the entity's name followed by its suffix.
#pragma once

#include <cstdint>
#include <string>

namespace cove {

struct SaveKeys {
  // The progress store's own.
  static constexpr const char* kGlobalResetting = "GlobalResetting";
  static constexpr const char* kMoney = "Money";        // a pair
  static constexpr const char* kLevel = "Level";
  static constexpr const char* kExp = "Exp";            // a pair
  static constexpr const char* kStartExp = "StartExp";  // a pair
  static constexpr const char* kMantissa = "Mantissa";
  static constexpr const char* kExponent = "Exponent";

  // When the player was last active (a raid coin caught, an offline reward
  // booked) and when the app last lost focus; both in the stored timestamp form.
  static constexpr const char* kQuitTime = "QuitTime";
  static constexpr const char* kPauseTime = "PauseTime";
  // The offline money offered and not yet collected (a pair): the offer
  // waits across focus changes and restarts until it is paid.
  static constexpr const char* kOfflineOffer = "OfflineOffer";

  // The level whose level-up reward waits to be collected; 0 when none. It
  // is written with the level itself, so a game killed while the window is
  // open offers it again at the next start.
  static constexpr const char* kLevelRewardPending = "LevelRewardPending";

  static constexpr const char* kShipTutorial = "ShipTutorial";
  static constexpr const char* kBonusTutorial = "BonusTutorial";
  static constexpr const char* kTutorialStage = "tutorial_stage";
  static constexpr const char* kTapTic = "TapTic";
  static constexpr const char* kAmbientMotion = "AmbientMotion";
  static constexpr const char* kQuestLevel = "QuestLevel";
  static constexpr const char* kQuestOpened = "QuestOpened";
  // Kept across a new voyage: what earlier voyages earned (core/renown.h).
  static constexpr const char* kRenown = "Renown";

  // The daily reward: the last claim date and the claims of the cycle.
  static constexpr const char* kDailyYear = "DailyYear";
  static constexpr const char* kDailyMonth = "DailyMonth";
  static constexpr const char* kDailyDay = "DailyDay";
  static constexpr const char* kDailyDaysARaw = "DailyDaysARaw";

  // A pier's, by its ship's name: one level per detail, by the detail's name.
  static std::string PierDetail(const std::string& ship, const std::string& detail) {
    return ship + "_" + detail;
  }
  static std::string PierMaxLvl(const std::string& ship) { return ship + "_maxLvl"; }
  static std::string PierShipExist(const std::string& ship) { return ship + "_shipExist"; }
  static std::string PierSize(const std::string& ship) { return ship + "_size"; }
  static std::string PierShipIcon(const std::string& ship) { return ship + "_shipIcon"; }
  static std::string PierBlackMark(const std::string& ship) { return ship + "_blackMark"; }

  // A global upgrade's value (e.g. "GlobalSpeed1") and its level.
  static std::string GlobalUpgrade(const std::string& modifierName, int32_t islandNumber) {
    return modifierName + std::to_string(islandNumber);
  }
  static std::string GlobalUpgradeLevel(const std::string& upgrade) { return upgrade + "_level"; }

  // A lifebuoy counter's, under the key of its capacity upgrade.
  static std::string LifebuoyCurrent(const std::string& upgrade) { return upgrade + "_current"; }
  static std::string LifebuoyTimer(const std::string& upgrade) { return upgrade + "_timer"; }

  // The scripted spins a wheel has used.
  static std::string WheelNum(const std::string& rouletteName) { return rouletteName + "_num"; }

  // The picture step of an island.
  static std::string IslandSpriteLevel(int32_t islandNumber) {
    return "IslandSpriteLevel_" + std::to_string(islandNumber);
  }
};

}  // namespace cove
