// WindowNewIsland: the level-up queue's announcement of the island that opens
// at the new level, with its name and picture; once shown it glides the
// island view to that island behind the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui/window_base.h"

namespace cove {

class Image;
class Island;
class ScrollManager;
class Text;

class WindowNewIsland : public WindowBase {
 public:
  COVE_COMPONENT(WindowNewIsland)

  // Seconds from the window's opening to the glide.
  static constexpr float kCenterDelay = 0.5f;

  // Scene configuration; names and pictures are parallel to `levels`.
  Ref<Text> islandName;
  Ref<Image> islandImage;
  std::vector<std::string> islandNames;
  std::vector<std::string> islandSprites;
  std::vector<int32_t> levels;
  Ref<ScrollManager> sm;

  // The queue's turn: applies at a level listed in `levels`.
  void Open(const EventArgs& args) override;
  // Also the window's button action.
  void Close() override;

  void Describe(Fields& f) const override;

 private:
  Island& Store() const;
  Routine CenterView();

  RoutineHandle center_;
};

}  // namespace cove
