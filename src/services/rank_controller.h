// RankController: the player's rank title, chosen from a table of level
// thresholds, shown as name, number and a bar toward the next rank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Image;
class Island;
class Text;

class RankController : public Component {
 public:
  COVE_COMPONENT(RankController)

  // Scene configuration: names[i] is the rank that begins at levels[i];
  // levels ascending.
  Ref<Image> progress;
  Ref<Text> rankNumber;
  Ref<Text> rankName;
  std::vector<std::string> names;
  std::vector<int32_t> levels;

  // The rank of the nearest listed level at or below the player's, then the bar.
  void InitInfo();
  // A level-up to a listed level switches the rank; the bar always follows.
  // Arguments ignored.
  void UpdateInfo(const EventArgs&);

  // Index of the current rank in `levels`.
  int32_t currentRank() const { return currentRank_; }

  void Awake() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  // Position of the level in `levels`, or -1.
  int32_t IndexOf(int32_t level) const;
  void ShowRank(int32_t index);
  void UpdateFill();

  Island* island_ = nullptr;
  int32_t currentRank_ = 0;
};

}  // namespace cove
