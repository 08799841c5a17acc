// The sprite atlas in the page. The page loads the sheets itself, as images
// the browser decodes, and cuts the sprites from them (cove.js); the game's
// memory holds no picture, so nothing here reads a sheet.
#include <algorithm>
#include <stdexcept>

#include "render/sprite_atlas.h"

namespace cove {

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& dir) {
  throw std::runtime_error("the page loads the sprite sheets itself, not from " + dir.string());
}

// Only a screenshot asks the session for its sprites, and the page answers
// that with an error of its own: an empty atlas lets that answer through.
SpriteAtlas SpriteAtlas::LoadFrom(const std::vector<std::filesystem::path>&) { return {}; }

void SpriteAtlas::Add(const std::string& name, SpriteFrame frame) { frames_[name] = std::move(frame); }

const SpriteFrame* SpriteAtlas::Find(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, frame] : frames_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cove
