// WindowsManager: the pages of the ship upgrade window; binds them to an
// island's piers and brings a chosen page into view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "upgrades/window_controller.h"
#include "world/snap_scrolling.h"

namespace cove {

class PierManager;

class WindowsManager : public Component {
 public:
  COVE_COMPONENT(WindowsManager)

  // Scene configuration: the pages, in order.
  std::vector<Ref<WindowController>> mcs;

  // Page i shows pier i, for i below both counts.
  void SetWindows(const std::vector<PierManager*>& piers);
  // Pins the strip on page id.
  void FocusWindow(int32_t id);

  SnapScrolling* ss() const { return ss_.get(); }

  void Awake() override;

 private:
  SnapScrolling* FindScroller() const;

  Ref<SnapScrolling> ss_;
};

}  // namespace cove
