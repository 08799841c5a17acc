// WindowUnlockWheel: the level-up queue's window that introduces the lucky
// wheel, shown only at the level at which the wheel becomes available.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "ui/window_base.h"

namespace cove {

class Island;

class WindowUnlockWheel : public WindowBase {
 public:
  COVE_COMPONENT(WindowUnlockWheel)

  // Scene configuration.
  int32_t minLevel = 2;

  // The queue's turn: applies only at exactly minLevel.
  void Open(const EventArgs& args) override;
  // Also the window's button action.
  void Close() override;

  void Describe(Fields& f) const override;

 private:
  // The progress store; reached on use, as the queue may offer the turn
  // before the window's object was ever shown.
  Island& Store() const;

};

}  // namespace cove
