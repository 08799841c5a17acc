// Save triggers.
#include "core/saver.h"

#include "core/island.h"

namespace cove {

void Saver::Save() { Island::Instance(scene()).Save(); }

}  // namespace cove
