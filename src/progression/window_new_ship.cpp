// The new-ship announcement of the level-up queue.
#include "progression/window_new_ship.h"

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "upgrades/pier_manager.h"

namespace cove {

Island& WindowNewShip::Store() const { return Island::Instance(scene()); }

void WindowNewShip::Open(const EventArgs& args) {
  const int32_t level = Store().Level();
  announced_.reset();
  for (const auto& holder : piersArray) {
    if (!holder) continue;
    // Only active piers count: one under a hidden object is not in play.
    std::vector<PierManager*> piers;
    holder->GetComponentsInChildren(piers);
    for (PierManager* pier : piers) {
      if (pier->minLvl != level) continue;
      WindowBase::Open(args);
      // With a pier opening on several islands, the last one shows.
      announced_ = pier;
      if (shipName) shipName->text = pier->DisplayName();
      if (shipIcon) shipIcon->sprite = pier->shipIcon;
      break;
    }
  }
  if (!Opened()) Close();
}

void WindowNewShip::Close() {
  WindowBase::Close();
  NextInQueue();
}

void WindowNewShip::Describe(Fields& f) const {
  WindowBase::Describe(f);
  f.Add("announced", announced_ ? announced_->shipName : std::string());
}

}  // namespace cove
