// Showing the configured object on the first frame.
#include "world/plane_level.h"

namespace cove {

void PlaneLevel::Start() {
  if (level) level->SetActive(true);
}

}  // namespace cove
