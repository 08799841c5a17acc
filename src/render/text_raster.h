// Texts set in the game's own font as coverage maps, for pictures drawn
// outside the scene (the balance report's plots).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace cove {

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // row by row, 0 (none) to 255 (full ink)
};

class TextRaster {
 public:
  // Throws std::runtime_error when no usable font is found.
  TextRaster();
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // One line of text at a height of `px` pixels; empty for an empty text.
  TextImage Render(const std::string& text, int px, bool bold = false);

 private:
  TTF_Font* Font(int px, bool bold);

  std::string fontPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace cove
