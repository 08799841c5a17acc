// Start-up activation.
#include "core/game_activator.h"

namespace cove {

void ShowAll(const std::vector<Ref<GameObject>>& children) {
  for (const auto& c : children) {
    // A null entry is skipped, so those after it still show.
    if (c) c->SetActive(true);
  }
}

}  // namespace cove
