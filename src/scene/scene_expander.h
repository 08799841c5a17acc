// Turns a scene file that places templates into the plain tree the builder
// reads: each placement of a placeable template becomes a copy with its own
// values, lists that span a table's rows are written out, and parts of a
// template that one placement does not have are left out. A fault names the
// placement and the path, as every scene error does.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace cove {

// The plain document (objects, templates, comment) of a scene file; a file
// with no tables or placeable templates comes back as it is. `name` is the
// file as messages name it. Throws SceneError.
nlohmann::json ExpandScene(const nlohmann::json& file, const std::string& name);

}  // namespace cove
