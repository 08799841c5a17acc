// PanelQuests: the chain of level goals. Shows the current goal, the way
// towards it and its rank, offers a claim once the level is reached, scatters
// the quest's bonuses over every opened island's sea, and slides into view
// once, when the tutorial first lets it in. The quests claimed and the
// let-in live in the quests' record (model/quest_record.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace cove {

class BonusGenerator;

enum class QuestRewardType : int32_t { MONEY = 0, SPEED = 1, EXP = 2, RANDOM = 3 };

class PanelQuests : public Component {
 public:
  COVE_COMPONENT(PanelQuests)

  // One quest: reach `level`, earn bonuses of `rewardType`.
  struct LevelReward {
    int32_t level = 0;
    QuestRewardType rewardType = QuestRewardType::MONEY;
  };

  // Index of each kind in a spawner's table of kinds; RANDOM has none.
  static constexpr int32_t kMoneyBonus = 2;
  static constexpr int32_t kSpeedBonus = 1;
  static constexpr int32_t kExpBonus = 0;
  static constexpr int32_t kBurstSize = 10;
  static constexpr float kBurstInterval = 0.2f;
  static constexpr float kSlideDuration = 0.5f;
  static constexpr float kHiddenY = 200.0f;

  // Scene configuration.
  Ref<GameObject> button;  // the claim button; its click is bound to QuestDone
  Ref<Image> progressBar;
  Ref<Text> lvlText;
  Ref<Text> questText;
  Ref<Text> rankText;
  std::vector<LevelReward> levels;
  std::string textPattern;  // {0} is the goal level
  // What the panel says once every quest is claimed.
  std::string allDoneText = "All quests done!";
  // Past the last quest of the list, a new goal every so many levels, its
  // reward kinds taken from the list in turn, so the panel always names one;
  // 0 ends the chain with the list.
  int32_t repeatEvery = 0;
  // The text of those goals past the list: {0} is the goal level, {1} the
  // renown a new voyage would bring from it ("2.05"); empty: textPattern.
  std::string chainPattern;
  // What a new voyage gains per level reached, as the voyage's offer counts it.
  float renownPerLevel = 0;
  Ref<GameObject> message;  // plays "PolundraAnimation" when shown
  std::vector<Ref<BonusGenerator>> bgs;  // one per island, in island order

  // Set by the tutorial to let the panel in.
  bool opened = false;

  // The quests in order (the level-up window's island milestones).
  const std::vector<LevelReward>& Levels() const { return levels; }

  // Claims the current quest.
  void QuestDone();
  // Redraws the panel for the current quest.
  void UpdateInfo();
  // The same, from a level-up.
  void UpdateInfo(const EventArgs&);

  // The index of the current quest, as saved.
  int32_t questLevel() const;
  // Quest `index`: from the list, or past it the chain that repeatEvery makes
  // (its goals end at the last level there is).
  LevelReward Quest(int32_t index) const;
  // How many quests there are, the chain included.
  int32_t QuestCount() const;

  // Run-time state.
  bool sliding() const { return slide_.IsRunning(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  void DrawAllDone();
  // The goal's words: the list's pattern, or past the list the chain's.
  std::string GoalText(int32_t quest, int32_t goal) const;
  bool HasQuest() const;
  Routine Reward(QuestRewardType kind);
  Routine SlideIn();
  void Scatter(QuestRewardType kind);
  bool SlidIn() const;

  RoutineHandle slide_;
};

// The pattern with every "{0}" replaced by the value; "{{" and "}}" stand for
// single braces; anything else is kept as written.
std::string FormatPattern(const std::string& pattern, const std::string& value);
// The same with "{0}", "{1}", ... replaced by the values in turn; a number
// past the values is kept as written.
std::string FormatPattern(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace cove
