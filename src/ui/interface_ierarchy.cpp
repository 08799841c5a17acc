// The level-up window queue.
#include "ui/interface_ierarchy.h"

#include <utility>

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/scene.h"

namespace cove {

namespace {

bool Alive(const Ref<WindowBase>& w) {
  return w && !w->destroyed() && !w->gameObject().destroyed();
}

}  // namespace

void InterfaceIerarchy::Start() {
  counter_ = 0;
  done_ = false;
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &InterfaceIerarchy::StartWindowsQueue);
  // The level was saved with its window open (the game was killed before
  // the reward was collected): the series runs again, as it was owed.
  Island& island = Island::Instance(scene());
  if (island.GetParameter(SaveKeys::kLevelRewardPending, int32_t{0}) == island.Level()) StartWindowsQueue({});
}

void InterfaceIerarchy::OnDestroy() {
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &InterfaceIerarchy::StartWindowsQueue);
}

void InterfaceIerarchy::StartWindowsQueue(const EventArgs& args) {
  counter_ = 0;
  done_ = false;
  if (windows.empty()) {
    // Nothing ran, so nothing is owed to onDone.
    done_ = true;
    return;
  }
  OpenCurrent(args);
}

void InterfaceIerarchy::Next() {
  ++counter_;
  OpenCurrent({});
}

void InterfaceIerarchy::OpenCurrent(const EventArgs& args) {
  // A window removed from the scene takes its turn as one that does not
  // apply, so the series never stalls on it.
  while (counter_ >= 0 && static_cast<size_t>(counter_) < windows.size()) {
    const Ref<WindowBase>& w = windows[static_cast<size_t>(counter_)];
    if (Alive(w)) {
      // Declining windows come back through Next within this call.
      w->Open(args);
      return;
    }
    ++counter_;
  }
  Finish();
}

void InterfaceIerarchy::Finish() {
  done_ = true;
  Ref<InterfaceIerarchy> self(this);
  scene().tweens().DelayedCall(
      kDoneDelay,
      [self] {
        if (self) self->RunOnDone();
      },
      &gameObject());
}

void InterfaceIerarchy::RunOnDone() {
  // Taken out before running: an action may add to onDone (or start a new
  // run), and what it adds waits for the next finish instead of being lost.
  std::vector<std::function<void()>> actions = std::exchange(onDone, {});
  for (auto& action : actions) {
    if (action) action();
  }
}

void InterfaceIerarchy::Describe(Fields& f) const {
  f.Add("Done", done_);
  f.Add("counter", counter_);
  std::vector<std::string> names;
  for (const auto& w : windows) names.push_back(w ? w->gameObject().name() : std::string("(none)"));
  f.Add("windows", std::move(names));
  f.Add("onDone", static_cast<int64_t>(onDone.size()));
}

}  // namespace cove
