// Procedural art: every named sprite of the game drawn in code at start, so
// the game needs no downloaded pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cove {

struct Pixmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
};

// The picture for a sprite name; an unknown name gets a plain rounded panel,
// so a scene never shows a hole.
Pixmap MakeSprite(const std::string& name);

}  // namespace cove
