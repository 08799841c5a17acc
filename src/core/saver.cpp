// Save triggers.
#include "core/saver.h"

#include "core/island.h"
#include "engine/game_object.h"

namespace cove {

void Saver::Save() { Island::Instance(scene()).Save(); }

}  // namespace cove
