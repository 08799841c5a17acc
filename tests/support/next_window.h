// A window that follows another in the level-up queue and counts its turns.
#pragma once

#include "ui/window_base.h"

namespace cove::testing {

class NextWindow : public WindowBase {
 public:
  COVE_COMPONENT(NextWindow)
  int opens = 0;
  void Open(const EventArgs& args) override {
    ++opens;
    WindowBase::Open(args);
  }
  void Close() override {
    WindowBase::Close();
    NextInQueue();
  }
};

}  // namespace cove::testing
