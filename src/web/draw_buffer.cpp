// The draw list flattened for the page.
#include "web/draw_buffer.h"

namespace cove {

// Turns a draw list into fixed-width float rows plus one shared string of text bytes. Fill
// rebuilds both on each call, while the sprite numbering outlives it, so a name keeps its number
// from frame to frame.
int DrawBuffer::SpriteId(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  // The size before the insert is the next free number: the first name gets 0, the second 1.
  const int id = static_cast<int>(sprites_.size());
  sprites_.emplace(name, id);
  if (sink_) sink_(id, name);
  return id;
}

void DrawBuffer::Fill(const DrawList& list) {
  // Zeroing matters because kSprite and kTextLength are written for some kinds only.
  rows_.assign(list.cmds.size() * kRow, 0.0f);
  texts_.clear();
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const DrawCmd& d = list.cmds[i];
    float* r = &rows_[i * kRow];
    r[kKind] = static_cast<float>(d.kind);
    r[kA] = d.toWorld.a, r[kB] = d.toWorld.b, r[kC] = d.toWorld.c, r[kD] = d.toWorld.d;
    r[kTx] = d.toWorld.tx, r[kTy] = d.toWorld.ty;
    r[kRectX] = d.rect.x, r[kRectY] = d.rect.y, r[kRectW] = d.rect.width, r[kRectH] = d.rect.height;
    r[kR] = d.color.r, r[kG] = d.color.g, r[kBlue] = d.color.b, r[kAlpha] = d.color.a;
    if (d.kind == DrawCmd::Kind::Sprite) r[kSprite] = static_cast<float>(SpriteId(d.sprite));
    if (d.kind == DrawCmd::Kind::Text) {
      // Offsets and lengths count bytes: texts "Level " then "7" give 0 and 6, then 6 and 1.
      r[kSprite] = static_cast<float>(texts_.size());
      r[kTextLength] = static_cast<float>(d.text.size());
      texts_ += d.text;
    }
    r[kFill] = d.fill;
    r[kFillMethod] = static_cast<float>(d.fillMethod);
    r[kFontSize] = d.fontSize;
    r[kAlign] = static_cast<float>(d.align);
    r[kBold] = d.bold ? 1.0f : 0.0f;
    r[kFromX] = d.from.x, r[kFromY] = d.from.y, r[kToX] = d.to.x, r[kToY] = d.to.y;
    r[kWidth] = d.width;
  }
}

}  // namespace cove
