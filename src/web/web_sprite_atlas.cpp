// The sprite atlas in the page. The page loads the sheets itself, as images
// the browser decodes and draws from whole (cove.js); the game holds only
// the index (SpriteAtlas::FromIndex), so nothing here reads a sheet.
#include <stdexcept>

#include "render/sprite_atlas.h"

namespace cove {

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& dir) {
  throw std::runtime_error("the page loads the sprite sheets itself, not from " + dir.string());
}

// Only a screenshot asks the session for its sprites, and the page answers
// that with an error of its own: an empty atlas lets that answer through.
SpriteAtlas SpriteAtlas::LoadFrom(const std::vector<std::filesystem::path>&) { return {}; }

}  // namespace cove
