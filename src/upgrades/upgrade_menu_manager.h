// UpgradeMenuManager: opens the ship upgrade window on an island's piers,
// scrolled to the most useful page, and closes it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Island;
class MiniaturesManager;
class PierManager;
class WindowsManager;

class UpgradeMenuManager : public Component {
 public:
  COVE_COMPONENT(UpgradeMenuManager)

  // Scene configuration.
  Ref<GameObject> windows;     // the page strip, with its WindowsManager
  Ref<GameObject> miniatures;  // the miniature row, with its MiniaturesManager

  // Handler of "OpenShipUpgradeMenu": args[0] is the island's list of piers.
  void Open(const EventArgs& args);
  // Bound to the window's close button.
  void Close();

  // The page to open on: the last affordable open pier, else the last open
  // pier, else 0.
  static int32_t FocusIndex(const std::vector<PierManager*>& piers, const Island& island);

  WindowsManager* wm() const { return wm_.get(); }
  MiniaturesManager* mm() const { return mm_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Island* island_ = nullptr;
  Ref<WindowsManager> wm_;
  Ref<MiniaturesManager> mm_;
};

}  // namespace cove
