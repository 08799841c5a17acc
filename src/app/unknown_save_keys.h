// The keys of a save that no part of this scene reads: a key renamed by a
// damaged bit or an edit, or one left by another program. They are kept as
// they are; the log names them, so that a progress that started afresh under
// its real name can be traced to what became of it.
#pragma once

#include <string>
#include <vector>

namespace cove {

class Scene;

// Every key this scene's game may read or write, from its configuration.
std::vector<std::string> KnownSaveKeys(const Scene& scene);
// The keys of the scene's store that are not among KnownSaveKeys, sorted.
std::vector<std::string> UnknownSaveKeys(const Scene& scene);
// One line naming them (the first few), or empty when there are none.
std::string UnknownSaveKeysLine(const std::vector<std::string>& keys);

}  // namespace cove
