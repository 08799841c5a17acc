// WindowLevelUp: the level-up window of the window queue. It tells the player
// what the new level pays, fills the island picture towards the next quest
// milestone, reveals the reward line and the collect button, and leaves each
// island's picture step (or burst) for the end of the queue. Its buttons pay
// the reward with their own multipliers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui/window_base.h"

namespace cove {

class Animation;
class Image;
class Island;
class IslandController;
class PanelQuests;
class Text;

// Where the player's level stands between two quest milestones.
struct MilestoneProgress {
  int32_t previous = 0;
  int32_t next = 0;
  // Position in the islands' pictures, all islands' lists end to end.
  int32_t picture = 0;
  float progress = 0;
  float oldProgress = 0;
  // False when the milestones give no span to measure in (fewer than two
  // where two are needed, or not rising): the progress then reads 0.
  bool measured = false;
};

// `levels` are the milestone levels in rising order.
MilestoneProgress MeasureMilestone(int32_t level, const std::vector<int32_t>& levels);

// The progress line: "NEW ISLAND: 40%" when the next milestone opens a new
// block of 25 levels, else "Island Up: 40%"; halves round to even.
std::string MilestoneText(const MilestoneProgress& m);

class WindowLevelUp : public WindowBase {
 public:
  COVE_COMPONENT(WindowLevelUp)

  // Scene configuration.
  Ref<GameObject> rewardObject;
  Ref<GameObject> levelRewardObject;
  Ref<Text> textField;
  std::vector<Ref<IslandController>> islandsList;
  // The quests panel: its goal levels are the island milestones.
  Ref<PanelQuests> quest;
  Ref<Image> islandBackground;
  Ref<Image> islandFill;
  Ref<Text> islandProgressText;
  float islandProgressDuration = 1;
  Ref<Animation> rewardText;
  Ref<Animation> rewardButton;

  // Seconds from the progress line to the fill, and between the reveals.
  static constexpr float kFillDelay = 0.4f;
  static constexpr float kRevealGap = 0.4f;
  static constexpr float kPulseGap = 0.5f;

  // The queue's turn: the window always applies.
  void Open(const EventArgs& args) override;
  void Close() override;
  // Bound to the window's buttons, each with its multiplier: pays the reward
  // times |modifier|; 0 pays nothing.
  void AddLevelReward(float modifier);

  void Reward();
  void IslandProgress();

  // Run-time state: the reward and the milestone of the last opening.
  const BigDigit& money() const { return money_; }
  const MilestoneProgress& milestone() const { return milestone_; }

  void Describe(Fields& f) const override;

 private:
  // The progress store; reached on use, as a window may be asked to open
  // before its object was ever shown.
  Island& Store() const;
  // Marks the level's window as settled in the save.
  void Settle();
  void FillAndReveal(MilestoneProgress m);
  void QueueIslandPictures(bool reached);
  Routine Fill(float from, float to, float duration);
  std::string Picture(int32_t index) const;

  BigDigit money_;
  MilestoneProgress milestone_;
  RoutineHandle fill_;
};

}  // namespace cove
