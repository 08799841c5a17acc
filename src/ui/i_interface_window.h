// IInterfaceWindow: what every modal window answers to, opening with the
// arguments of whatever asked for it and closing again.
#pragma once

#include "core/event_manager.h"

namespace cove {

class IInterfaceWindow {
 public:
  virtual ~IInterfaceWindow() = default;

  virtual void Open(const EventArgs& args) = 0;
  virtual void Close() = 0;
};

}  // namespace cove
