// The new-island announcement of the level-up queue.
#include "progression/window_new_island.h"

#include <algorithm>

#include "core/island.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "world/scroll_manager.h"

namespace cove {

Island& WindowNewIsland::Store() const { return Island::Instance(scene()); }

void WindowNewIsland::Open(const EventArgs& args) {
  const auto found = std::find(levels.begin(), levels.end(), Store().Level());
  if (found == levels.end()) {
    Close();
    return;
  }
  WindowBase::Open(args);  // shows back and rays
  const auto i = static_cast<size_t>(found - levels.begin());
  // Lists shorter than `levels` leave the part they lack as it was.
  if (islandName && i < islandNames.size()) islandName->text = islandNames[i];
  if (islandImage && i < islandSprites.size()) islandImage->sprite = islandSprites[i];

  if (center_) StopRoutine(center_);
  center_ = StartRoutine(CenterView());
}

void WindowNewIsland::Close() {
  WindowBase::Close();
  NextInQueue();
}

Routine WindowNewIsland::CenterView() {
  // Read at once, so the glide comes 0.5 s after the opening; without a
  // queue above the window there is no run to wait for.
  Ref<InterfaceIerarchy> queue(ParentQueue());
  auto done = [queue] { return queue && queue->Done(); };
  if (done()) co_await WaitWhile(done);
  co_await WaitSeconds(kCenterDelay);
  if (sm) sm->Center();
}

void WindowNewIsland::Describe(Fields& f) const {
  WindowBase::Describe(f);
  f.Add("islandName", islandName ? islandName->text : std::string());
}

}  // namespace cove
