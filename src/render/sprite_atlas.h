// The game's pictures: sprite sheets made at build time from the art's SVG
// sources (assets/art/), with their index of sprite name to rectangle, loaded
// once and cut into one picture per sprite.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace cove {

struct Pixmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // RGBA bytes in memory order, rows top to bottom
};

struct SpriteFrame {
  Pixmap picture;
  // Nine-slice borders in the picture's pixels (left, top, right, bottom);
  // all zero for a picture that stretches whole.
  std::array<int, 4> border{0, 0, 0, 0};
  // Where the picture lies on its sheet (SpriteAtlas::sheets()), in the
  // sheet's pixels, for a backend that draws from whole sheets; -1: on none.
  int sheet = -1;
  int sheetX = 0, sheetY = 0;
  bool sliced() const { return border[0] || border[1] || border[2] || border[3]; }
};

// One line of the index: name sheet.png x y width height left top right bottom.
struct SpriteIndexLine {
  std::string name, sheet;
  int x = 0, y = 0, width = 0, height = 0;
  std::array<int, 4> border{0, 0, 0, 0};
  int line = 0;  // its number in the file, for messages
};

class SpriteAtlas {
 public:
  // The sheets and index in `dir` (sprites.txt beside the PNGs). Throws
  // std::runtime_error naming the file and line when they cannot be read.
  static SpriteAtlas Load(const std::filesystem::path& dir);
  // The first of `dirs` that holds a sprites folder, as the game finds its assets.
  static SpriteAtlas LoadFrom(const std::vector<std::filesystem::path>& assetDirs);

  // The index's lines. Throws std::runtime_error naming `where` and the line
  // of one that is not a sprite line or names a sheet outside its folder.
  static std::vector<SpriteIndexLine> ParseIndex(const std::string& text, const std::string& where);
  // Frames of the index's sizes, places and borders without their pixels:
  // for a backend that holds the sheets itself (the page).
  static SpriteAtlas FromIndex(const std::string& text, const std::string& where);

  void Add(const std::string& name, SpriteFrame frame);
  // The number frames name a sheet by; the same name, the same number.
  int SheetNumber(const std::string& sheet);
  const std::vector<std::string>& sheets() const { return sheets_; }
  // Null for a name no source provides.
  const SpriteFrame* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  bool empty() const { return frames_.empty(); }

  // A blank name asks for a plain box: this sprite, or a white square.
  static constexpr const char* kPlainBox = "box";

 private:
  std::unordered_map<std::string, SpriteFrame> frames_;
  std::vector<std::string> sheets_;
};

}  // namespace cove
