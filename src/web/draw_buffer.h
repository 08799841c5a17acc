// The resolved drawing as the page reads it: one row of floats per piece (a
// quad from a sheet, a run of text, a line), the texts' bytes beside them.
// The row's fields are named once, here, and the page reads them by those
// names (RowLayoutJson, asked for when it starts), never by position.
#pragma once

#include <string>
#include <vector>

#include "render/draw_resolver.h"

namespace cove {

// Every field of a row, in order. Quad: the sheet (-1: plain white) and the
// rectangle on it in the full-size sheet's pixels, the whole picture's
// rectangle there (the page keeps pictures, not pieces), the halved copy to sample,
// the unit square to output pixels (a b c d tx ty), the tint. Glyphs: the
// text's bytes (offset, length), its size in pixels, bold, its box to output
// pixels, its baseline below the box's top, its width and height, the colour. Line: its
// ends and width in output pixels, the colour.
#define COVE_DRAW_ROW_FIELDS(X) \
  X(kind) X(sheet) X(level) X(srcX) X(srcY) X(srcW) X(srcH) X(frameX) X(frameY) X(frameW) X(frameH) \
  X(a) X(b) X(c) X(d) X(tx) X(ty) X(red) X(green) X(blue) X(alpha) \
  X(text) X(textLength) X(px) X(bold) X(baseline) X(width) X(height) \
  X(fromX) X(fromY) X(toX) X(toY) X(lineWidth)

class DrawBuffer {
 public:
#define COVE_FIELD_ENUM(name) name,
  enum Field { COVE_DRAW_ROW_FIELDS(COVE_FIELD_ENUM) kRow };
#undef COVE_FIELD_ENUM
  // The kinds of row, as the field `kind` holds them.
  enum Kind { kQuad = 0, kGlyphs = 1, kLine = 2 };

  // {"floats": N, "fields": {"kind": 0, ...}, "kinds": {"quad": 0, ...}}
  static std::string RowLayoutJson();

  void Fill(const PieceList& pieces);
  const std::vector<float>& rows() const { return rows_; }
  const std::string& texts() const { return texts_; }
  size_t count() const { return rows_.size() / kRow; }

 private:
  std::vector<float> rows_;
  std::string texts_;
};

}  // namespace cove
