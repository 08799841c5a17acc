// Upright keeping.
#include "world/vertical_global_pos.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace cove {

// Set anew each frame, so a parent's turn cannot build up.
void VerticalGlobalPos::Update() { transform().SetEulerAngles({0, 0, 0}); }

}  // namespace cove
