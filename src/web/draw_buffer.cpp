// The resolved drawing flattened for the page.
#include "web/draw_buffer.h"

namespace cove {

// The names and positions come from the same macro list as the Field enum, so a field added there
// reaches the enum, the row length and this text together.
std::string DrawBuffer::RowLayoutJson() {
  std::string fields;
// The name is used twice, quoted as the key and bare as the enum's value: the first field gives
// "kind":0 and the second ,"sheet":1.
#define COVE_FIELD_JSON(name) fields += std::string(fields.empty() ? "" : ",") + "\"" #name "\":" + std::to_string(name);
  COVE_DRAW_ROW_FIELDS(COVE_FIELD_JSON)
#undef COVE_FIELD_JSON
  return "{\"floats\":" + std::to_string(kRow) + ",\"fields\":{" + fields + "},\"kinds\":{\"quad\":" +
         std::to_string(kQuad) + ",\"glyphs\":" + std::to_string(kGlyphs) + ",\"line\":" + std::to_string(kLine) + "}}";
}

void DrawBuffer::Fill(const PieceList& list) {
  // Every float is cleared, so fields that a piece's kind does not use read 0 and not the last
  // frame's values. Sizing the rows up front also keeps the row pointer below valid.
  rows_.assign(list.pieces.size() * kRow, 0.0f);
  texts_.clear();
  for (size_t i = 0; i < list.pieces.size(); ++i) {
    const Piece& p = list.pieces[i];
    float* r = &rows_[i * kRow];
    r[a] = p.toPixels.a, r[b] = p.toPixels.b, r[c] = p.toPixels.c, r[d] = p.toPixels.d;
    r[tx] = p.toPixels.tx, r[ty] = p.toPixels.ty;
    r[red] = p.color.r, r[green] = p.color.g, r[blue] = p.color.b, r[alpha] = p.color.a;
    switch (p.kind) {
      case Piece::Kind::Quad:
        r[kind] = kQuad;
        // Sheet 0 is a real sheet, so a piece without a picture needs -1.
        r[sheet] = p.frame ? static_cast<float>(p.frame->sheet) : -1.0f;
        r[level] = static_cast<float>(p.level);
        // The source rectangle is relative to its picture and is moved to the sheet: x 4 in a
        // picture at sheetX 100 becomes 104.
        r[srcX] = p.src.x + (p.frame ? static_cast<float>(p.frame->sheetX) : 0);
        r[srcY] = p.src.y + (p.frame ? static_cast<float>(p.frame->sheetY) : 0);
        r[srcW] = p.src.width;
        r[srcH] = p.src.height;
        if (p.frame) {
          r[frameX] = static_cast<float>(p.frame->sheetX), r[frameY] = static_cast<float>(p.frame->sheetY);
          r[frameW] = static_cast<float>(p.frame->picture.width), r[frameH] = static_cast<float>(p.frame->picture.height);
        }
        break;
      case Piece::Kind::Glyphs:
        r[kind] = kGlyphs;
        // The offset is taken before the text is appended, in bytes: after "Hi", the text "Level"
        // gets offset 2 and length 5.
        r[text] = static_cast<float>(texts_.size());
        r[textLength] = static_cast<float>(p.text.size());
        texts_ += p.text;
        r[px] = static_cast<float>(p.px);
        r[bold] = p.bold ? 1.0f : 0.0f;
        r[baseline] = p.baseline;
        r[width] = p.width;
        r[height] = p.height;
        break;
      case Piece::Kind::Line:
        r[kind] = kLine;
        r[fromX] = p.from.x, r[fromY] = p.from.y, r[toX] = p.to.x, r[toY] = p.to.y;
        r[lineWidth] = p.lineWidth;
        break;
    }
  }
}

}  // namespace cove
