// The draw list as the page's canvas backend reads it: one row of floats per
// command, the texts' bytes beside them, and every sprite's name handed over
// once, the first time a command names it (the page holds the pictures).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/draw_list.h"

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
  // Where new sprites go: the number rows name it by, and its name.
  using SpriteSink = std::function<void(int id, const std::string& name)>;
  explicit DrawBuffer(SpriteSink sink) : sink_(std::move(sink)) {}

  void Fill(const DrawList& list);
  const std::vector<float>& rows() const { return rows_; }
  const std::string& texts() const { return texts_; }
  size_t count() const { return rows_.size() / kRow; }

 private:
  int SpriteId(const std::string& name);

  SpriteSink sink_;
  std::unordered_map<std::string, int> sprites_;
  std::vector<float> rows_;
  std::string texts_;
};

}  // namespace cove
