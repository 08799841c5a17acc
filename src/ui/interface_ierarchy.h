// InterfaceIerarchy: the level-up window queue. On "LevelUp" it offers each of
// its windows a turn in order; a window that does not apply closes at once,
// and the next one is offered as each window closes. When the series is over
// it runs the actions windows left in onDone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "ui/window_base.h"

namespace cove {

class InterfaceIerarchy : public Component {
 public:
  COVE_COMPONENT(InterfaceIerarchy)

  // Delay between the end of the series and its onDone actions.
  static constexpr float kDoneDelay = 0.5f;

  // Scene configuration: the windows, in the order of their turns; they are
  // children of this object.
  std::vector<Ref<WindowBase>> windows;

  // Actions to run once the series has finished; windows add to it. They run
  // once, 0.5 s after the finish, and are then dropped.
  std::vector<std::function<void()>> onDone;

  // The handler of "LevelUp": a new run from the first window. A level-up
  // during a run restarts it; windows already open stay open.
  void StartWindowsQueue(const EventArgs& args);
  // Called by a window when it closes.
  void Next();

  // Run-time state, set only by the queue.
  bool Done() const { return done_; }
  int32_t counter() const { return counter_; }

  void Start() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  // Offers the turn to windows[counter_], passing over windows that are gone.
  void OpenCurrent(const EventArgs& args);
  void Finish();
  void RunOnDone();

  bool done_ = false;
  int32_t counter_ = 0;
};

}  // namespace cove
