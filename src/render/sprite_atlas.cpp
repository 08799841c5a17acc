// The atlas's frames and the index that places them on the sheets.
#include "render/sprite_atlas.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace cove {

// Turns index text into frames found by name, each placed on a numbered sheet. FromIndex has
// ParseIndex read the whole text before it adds a frame, so one bad line throws and no atlas
// results. The frames it makes carry size, borders and position but no pixels. Find hands out
// pointers into the atlas's own storage, not copies.
std::vector<SpriteIndexLine> SpriteAtlas::ParseIndex(const std::string& text, const std::string& where) {
  std::vector<SpriteIndexLine> out;
  std::istringstream in(text);
  std::string line;
  // Counts blank and comment lines too, so errors give the true line number.
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    SpriteIndexLine e;
    auto& b = e.border;
    std::string rest;
    // Exactly ten fields separated by whitespace; an eleventh is an error, and names can't contain
    // spaces.
    if (!(fields >> e.name >> e.sheet >> e.x >> e.y >> e.width >> e.height >> b[0] >> b[1] >> b[2] >> b[3]) ||
        (fields >> rest)) {
      throw std::runtime_error(where + ":" + std::to_string(number) + ": not a sprite line");
    }
    if (e.sheet.find('/') != std::string::npos || e.sheet.find("..") != std::string::npos) {
      throw std::runtime_error("sprite index names a sheet outside its folder: " + e.sheet);
    }
    if (e.x < 0 || e.y < 0 || e.width <= 0 || e.height <= 0) {
      throw std::runtime_error(where + ":" + std::to_string(number) + ": " + e.name + " lies outside its sheet");
    }
    e.line = number;
    out.push_back(std::move(e));
  }
  return out;
}

SpriteAtlas SpriteAtlas::FromIndex(const std::string& text, const std::string& where) {
  SpriteAtlas atlas;
  for (const SpriteIndexLine& e : ParseIndex(text, where)) {
    SpriteFrame f;
    f.picture.width = e.width;
    f.picture.height = e.height;
    f.border = e.border;
    f.sheet = atlas.SheetNumber(e.sheet);
    f.sheetX = e.x;
    f.sheetY = e.y;
    atlas.Add(e.name, std::move(f));
  }
  return atlas;
}

// Adding a name again replaces its frame, so the last index line for a name wins.
void SpriteAtlas::Add(const std::string& name, SpriteFrame frame) { frames_[name] = std::move(frame); }

// New sheets go at the end, so numbers already stored in frames stay valid.
int SpriteAtlas::SheetNumber(const std::string& sheet) {
  auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
  if (it != sheets_.end()) return static_cast<int>(it - sheets_.begin());
  sheets_.push_back(sheet);
  return static_cast<int>(sheets_.size()) - 1;
}

const SpriteFrame* SpriteAtlas::Find(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  out.reserve(frames_.size());
  for (const auto& [name, frame] : frames_) out.push_back(name);
  // Sorted so the result doesn't depend on the order the map gives.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cove
