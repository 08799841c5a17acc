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
  // Both within 0..1: a level never stands past the milestone it fills to.
  float progress = 0;
  float oldProgress = 0;
  // False when the milestones give no span to measure in (none, or not
  // rising): the progress then reads 0.
  bool measured = false;
  // Past the last milestone: nothing is left to fill towards.
  bool beyond = false;
};

// `levels` are the milestone levels in rising order.
MilestoneProgress MeasureMilestone(int32_t level, const std::vector<int32_t>& levels);

// What reaching the next milestone brings, as the progress line names it.
enum class MilestoneBrings { NewIsland, IslandUp, Quest };

// The progress line: "NEW ISLAND: 40%" when the milestone opens an island,
// "Island Up: 40%" when it grows one, "Next quest: 40%" when it brings only
// its quest; past the last milestone "ALL ISLANDS GROWN". Halves round to even.
std::string MilestoneText(const MilestoneProgress& m, MilestoneBrings brings);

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
  // The picture of the island the milestone grows, as it will look; with
  // none to grow, the newest opened island as it is. Empty for no picture.
  std::string Picture(const MilestoneProgress& m, int32_t level) const;
  MilestoneBrings Brings(const MilestoneProgress& m) const;
  void ShowPicture(const Ref<Image>& image, const std::string& picture);

  BigDigit money_;
  MilestoneProgress milestone_;
  RoutineHandle fill_;
};

}  // namespace cove
