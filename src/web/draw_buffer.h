// The draw list as the page's canvas backend reads it: one row of floats per
// command, the texts' bytes beside them, and every sprite's pixels handed
// over once, the first time a command names it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/draw_list.h"
#include "render/sprite_art.h"

namespace cove {

class DrawBuffer {
 public:
  // A row's fields, in order (cove.js reads the same numbers).
  enum Field {
    kKind, kA, kB, kC, kD, kTx, kTy, kRectX, kRectY, kRectW, kRectH, kR, kG, kBlue, kAlpha,
    kSprite,  // sprite number; for a text, the offset of its bytes
    kTextLength, kFill, kFillMethod, kFontSize, kAlign, kBold, kFromX, kFromY, kToX, kToY, kWidth,
    kRow
  };
  // Where new sprites go: the number rows name it by, its name and its picture.
  using SpriteSink = std::function<void(int id, const std::string& name, const Pixmap& picture)>;
  // The pictures come from the render layer by name (MakeSprite today).
  explicit DrawBuffer(SpriteSink sink, std::function<Pixmap(const std::string&)> pictures = MakeSprite)
      : sink_(std::move(sink)), pictures_(std::move(pictures)) {}

  void Fill(const DrawList& list);
  const std::vector<float>& rows() const { return rows_; }
  const std::string& texts() const { return texts_; }
  size_t count() const { return rows_.size() / kRow; }

 private:
  int SpriteId(const std::string& name);

  SpriteSink sink_;
  std::function<Pixmap(const std::string&)> pictures_;
  std::unordered_map<std::string, int> sprites_;
  std::vector<float> rows_;
  std::string texts_;
};

// A picture's 0xAARRGGBB pixels as RGBA bytes, as a canvas takes them.
std::vector<uint8_t> RgbaBytes(const Pixmap& p);

}  // namespace cove
