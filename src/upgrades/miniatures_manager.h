// MiniaturesManager: the row of pier miniatures under the ship upgrade
// window; binds them to an island's piers and follows the page in view.
#pragma once

#include <cstdint>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "upgrades/miniature_contoller.h"

namespace cove {

class PierManager;

class MiniaturesManager : public Component {
 public:
  COVE_COMPONENT(MiniaturesManager)

  // Scene configuration: one miniature per page, in strip order.
  std::vector<Ref<MiniatureContoller>> mcs;

  // Miniature i shows pier i, for i below both counts.
  void SetMiniatures(const std::vector<PierManager*>& piers);
  // Focuses miniature id; an index outside the row focuses nothing.
  void FocusMiniature(int32_t id);
  // The "SnapScrolling" form: argument 0 is the page index.
  void FocusMiniature(const EventArgs& args);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cove
