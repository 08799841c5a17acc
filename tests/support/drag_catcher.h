// A component that takes drags and counts the ones that begin on it.
#pragma once

#include "engine/component.h"

namespace cove::testing {

class DragCatcher : public Component {
 public:
  COVE_COMPONENT(DragCatcher)
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent&) override { ++begun; }
  void OnEndDrag(const PointerEvent&) override { ++ended; }
  int begun = 0;
  int ended = 0;
};

}  // namespace cove::testing
