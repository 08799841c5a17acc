// The draw list resolved into quads, runs of text and lines on the output.
#include "render/draw_resolver.h"

#include <algorithm>
#include <cmath>

#include "engine/screen.h"

namespace cove {

namespace {

// Resolve walks the commands in list order and appends their pieces in that order. Sprite and Text
// first combine the command's own transform with the view's map to pixels, so pieces need no
// further knowledge of the design canvas. Sprite gets its picture from Frame and passes bordered
// ones to Sliced; Text gets its lines from Layout. Two things outlast a frame: the names already
// reported as missing and the cache of laid-out text.
constexpr float kW = Screen::kDesignWidth, kH = Screen::kDesignHeight;
constexpr size_t kLayoutCacheLimit = 4096;  // money counters make many strings

// The local rectangle q, the unit square's corner (0, 0) at its top-left, to output pixels.
Affine UnitTo(const Affine& localToPixels, const Rect& q) {
  // Local y runs up and the unit square's y runs down, hence the negative height: for q at (10,
  // 20) sized 30 x 40, (0, 0) lands on (10, 60) and (1, 1) on (40, 20).
  return localToPixels * Affine{q.width, 0, 0, -q.height, q.x, q.yMax()};
}

}  // namespace

// The tighter axis sets the scale. With ratios of 2 across and 1.5 down the scale is 1.5, and the
// width left over is split evenly between the two sides.
OutputView OutputView::Fit(int w, int h) {
  const float scale = std::min(static_cast<float>(w) / kW, static_cast<float>(h) / kH);
  return {scale, (static_cast<float>(w) - kW * scale) / 2, (static_cast<float>(h) - kH * scale) / 2};
}

Rect OutputView::canvas() const { return {offX, offY, kW * scale, kH * scale}; }

// The design origin is the canvas's centre with y up, so (-kW / 2, kH / 2) lands exactly on (offX,
// offY).
Vec2 OutputView::ToPixels(Vec2 p) const { return {offX + (p.x + kW / 2) * scale, offY + (kH / 2 - p.y) * scale}; }

// The exact inverse of ToPixels; it needs a non-zero scale.
Vec2 OutputView::ToDesign(Vec2 px) const { return {(px.x - offX) / scale - kW / 2, kH / 2 - (px.y - offY) / scale}; }

DrawResolver::DrawResolver(const SpriteAtlas& atlas, TextLayout& text, bool halvedCopies,
                           std::function<void(const std::string&)> missing)
    : atlas_(atlas), text_(text), halved_(halvedCopies), missing_(std::move(missing)) {}

// 64 x 16 gives 4: itself, 32 x 8, 16 x 4 and 8 x 2. SdlDrawer builds its textures by this count
// and the same halving, so the two must change together.
int DrawResolver::LevelCount(int w, int h) {
  int n = 1;
  while (w > 8 || h > 8) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    ++n;
  }
  return n;
}

// Can return null when the atlas has no plain box either, so callers must cope with that.
const SpriteFrame* DrawResolver::Frame(const std::string& name) {
  if (const SpriteFrame* f = atlas_.Find(name.empty() ? SpriteAtlas::kPlainBox : name)) return f;
  // The insert succeeds just the first time, so a name missing in every frame is reported once.
  if (!name.empty() && missing_ && reported_.insert(name).second) missing_(name);
  return atlas_.Find(SpriteAtlas::kPlainBox);
}

void DrawResolver::Resolve(const DrawList& list, const OutputView& v, PieceList& out) {
  out.view = v;
  out.pieces.clear();
  for (const DrawCmd& d : list.cmds) {
    switch (d.kind) {
      case DrawCmd::Kind::Sprite: Sprite(d, v, out.pieces); break;
      case DrawCmd::Kind::Text: Text(d, v, out.pieces); break;
      case DrawCmd::Kind::Line: {
        Piece p;
        p.kind = Piece::Kind::Line;
        p.from = v.ToPixels(d.from);
        p.to = v.ToPixels(d.to);
        p.color = d.color;
        // Thin lines stay visible: a width of 2 at scale 0.25 would be 0.5, and is raised to 1.
        p.lineWidth = std::max(1.0f, d.width * v.scale);
        out.pieces.push_back(std::move(p));
        break;
      }
    }
  }
}

void DrawResolver::Sprite(const DrawCmd& d, const OutputView& v, std::vector<Piece>& out) {
  // Written as a negated test so that a NaN size is turned away too.
  if (!(d.rect.width > 0 && d.rect.height > 0)) return;
  const float fill = std::clamp(d.fill, 0.0f, 1.0f);
  // Without a fill method the fill amount is ignored, so a zero there still draws.
  if (fill <= 0 && d.fillMethod != FillMethod::None) return;
  const SpriteFrame* frame = Frame(d.sprite);
  // ToPixels written as a transform; the right-hand one, local to world, applies first.
  const Affine toPixels = Affine{v.scale, 0, 0, -v.scale, v.offX + kW / 2 * v.scale, v.offY + kH / 2 * v.scale} * d.toWorld;
  // The lengths of the local axes in pixels, which stay right when the sprite is turned.
  const float perX = std::hypot(toPixels.a, toPixels.b), perY = std::hypot(toPixels.c, toPixels.d);
  Color tint = d.color;
  if (d.fillMethod == FillMethod::Radial) tint.a *= 0.35f + 0.65f * fill;  // a radial fill fades in as it fills
  Rect r = d.rect;
  if (frame && frame->sliced()) {
    // A panel or bar keeps its borders and ends; a filled one is drawn shorter.
    if (d.fillMethod == FillMethod::Horizontal) r.width *= fill;
    // r.y is the bottom edge and stays put, so the bar grows upwards; a horizontal one likewise
    // keeps its left edge.
    if (d.fillMethod == FillMethod::Vertical) r.height *= fill;
    Sliced(*frame, toPixels, r, tint, out);
    return;
  }
  Piece p;
  p.kind = Piece::Kind::Quad;
  p.frame = frame;
  p.color = tint;
  const float fw = frame ? static_cast<float>(frame->picture.width) : 4, fh = frame ? static_cast<float>(frame->picture.height) : 4;
  p.src = {0, 0, fw, fh};
  if (frame && halved_) {
    // The smallest halved copy still at least as large as the picture on the output.
    const float need = std::max(r.width * perX / fw, r.height * perY / fh);
    // A need of 0.2 passes 1/2 and 1/4 but not 1/8, giving level 2. This runs before the fill
    // shortens r, so the level doesn't jump as a bar fills.
    const int count = LevelCount(frame->picture.width, frame->picture.height);
    while (p.level + 1 < count && need <= 1.0f / static_cast<float>(2 << p.level)) ++p.level;
  }
  if (d.fillMethod == FillMethod::Horizontal) {
    // The crop is in whole picture pixels, at least one, while the drawn width follows the fill
    // exactly.
    p.src.width = std::max(1.0f, std::floor(fw * fill));
    r.width *= fill;
  } else if (d.fillMethod == FillMethod::Vertical) {
    const float keep = std::max(1.0f, std::floor(fh * fill));
    // Picture rows run down, so the bottom part starts late: 10 rows at fill 0.25 keep 2, from row
    // 8.
    p.src.y = fh - keep;
    p.src.height = keep;
    r.height *= fill;  // from the bottom
  }
  p.toPixels = UnitTo(toPixels, r);
  out.push_back(std::move(p));
}

// Nine pieces: the corners at their own size (a picture pixel is a local
// unit, as the sources are drawn in design units), the edges stretched one
// way, the middle both; borders wider than the rect shrink to fit it.
void DrawResolver::Sliced(const SpriteFrame& f, const Affine& toPixels, const Rect& r, const Color& tint,
                          std::vector<Piece>& out) {
  // The order is left, top, right, bottom.
  const auto& border = f.border;
  float l = static_cast<float>(border[0]), t = static_cast<float>(border[1]);
  float rr = static_cast<float>(border[2]), b = static_cast<float>(border[3]);
  // Borders of 16 and 16 in a width of 16 become 8 and 8, with no middle left. The source cuts
  // below keep the full borders, so corners are squeezed, not cropped.
  if (l + rr > r.width) {
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (t + b > r.height) {
    const float k = r.height / (t + b);
    t *= k;
    b *= k;
  }
  const float fw = static_cast<float>(f.picture.width), fh = static_cast<float>(f.picture.height);
  const float srcX[4] = {0, static_cast<float>(border[0]), fw - static_cast<float>(border[2]), fw};
  const float srcY[4] = {0, static_cast<float>(border[1]), fh - static_cast<float>(border[3]), fh};
  const float X[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float Y[4] = {r.yMax(), r.yMax() - t, r.y + b, r.y};  // from the top down
  // Neighbouring pieces overlap by half an output pixel each way so no seam shows.
  const float ex = 0.5f / std::max(std::hypot(toPixels.a, toPixels.b), 1e-6f);
  // Half a pixel in local units: 0.25 at 2 pixels per unit. The lower bound avoids dividing by
  // zero when the transform flattens an axis.
  const float ey = 0.5f / std::max(std::hypot(toPixels.c, toPixels.d), 1e-6f);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const float sw = srcX[i + 1] - srcX[i], sh = srcY[j + 1] - srcY[j];
      const float dw = X[i + 1] - X[i], dh = Y[j] - Y[j + 1];
      // A zero border or a squeezed-out middle has nothing to draw.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      // Only inner edges are extended; the outer ones stay on the rect so the panel doesn't grow.
      const float x0 = X[i] - (i > 0 ? ex : 0), x1 = X[i + 1] + (i < 2 ? ex : 0);
      const float top = Y[j] + (j > 0 ? ey : 0), bottom = Y[j + 1] - (j < 2 ? ey : 0);
      Piece p;
      p.kind = Piece::Kind::Quad;
      p.frame = &f;
      p.src = {srcX[i], srcY[j], sw, sh};
      p.color = tint;
      p.toPixels = UnitTo(toPixels, {x0, bottom, x1 - x0, top - bottom});
      out.push_back(std::move(p));
    }
  }
}

const DrawResolver::Lines& DrawResolver::Layout(const std::string& text, int px, bool bold, float wrap) {
  std::string key = std::to_string(px) + (bold ? "b|" : "|") + std::to_string(static_cast<int>(wrap)) + "|" + text;
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  // This invalidates references handed out earlier, so use a result before calling Layout again.
  if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
  Lines lines;
  lines.text = text_.Wrap(text, px, bold, wrap);
  for (const std::string& l : lines.text) lines.widths.push_back(l.empty() ? 0 : text_.Width(l, px, bold));
  return layouts_.emplace(std::move(key), std::move(lines)).first->second;
}

void DrawResolver::Text(const DrawCmd& d, const OutputView& v, std::vector<Piece>& out) {
  const Affine toPixels = Affine{v.scale, 0, 0, -v.scale, v.offX + kW / 2 * v.scale, v.offY + kH / 2 * v.scale} * d.toWorld;
  const float perX = std::hypot(toPixels.a, toPixels.b), perY = std::hypot(toPixels.c, toPixels.d);
  // The vertical scale alone picks the whole-pixel font size, so glyphs aren't stretched.
  const int px = static_cast<int>(std::lround(d.fontSize * perY));
  if (px < 4) return;
  // The box on the output, turned with its object but never mirrored: text reads left to right.
  const float W = d.rect.width * perX, H = d.rect.height * perY;
  // Tested on toWorld because the view's own y flip would make an unmirrored object look mirrored.
  // For a left-right mirror, negating the x axis brings the angle back to 0.
  const bool flip = d.toWorld.Determinant() < 0;
  const float angle = flip ? std::atan2(-toPixels.b, -toPixels.a) : std::atan2(toPixels.b, toPixels.a);
  const float cs = std::cos(angle), sn = std::sin(angle);
  const Vec2 centre = toPixels.Apply(d.rect.center());
  const Lines& lines = Layout(d.text, px, d.bold, W > 8 ? W : 0);
  const float skip = text_.LineSkip(px, d.bold), ascent = text_.Ascent(px, d.bold);
  // Blank lines count towards the block's height; a block taller than its box overflows equally at
  // top and bottom.
  float top = (H - static_cast<float>(lines.text.size()) * skip) / 2;
  for (size_t i = 0; i < lines.text.size(); ++i, top += skip) {
    if (lines.text[i].empty()) continue;
    const float w = lines.widths[i];
    const float x = d.align == TextAlign::Left ? 0 : d.align == TextAlign::Right ? W - w : (W - w) / 2;
    const float ox = x - W / 2, oy = top - H / 2;
    Piece p;
    p.kind = Piece::Kind::Glyphs;
    // Rotation without scale, since px already includes it. The offset from the box's centre is
    // turned too, so all lines turn together about that centre.
    p.toPixels = {cs, sn, -sn, cs, centre.x + ox * cs - oy * sn, centre.y + ox * sn + oy * cs};
    p.color = d.color;
    p.text = lines.text[i];
    p.px = px;
    p.bold = d.bold;
    p.width = w;
    p.height = skip;
    p.baseline = ascent;
    out.push_back(std::move(p));
  }
}

}  // namespace cove
