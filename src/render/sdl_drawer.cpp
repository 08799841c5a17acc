// Drawing with SDL2 and SDL2_ttf.
#include "render/sdl_drawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "engine/screen.h"

namespace cove {

namespace {
constexpr size_t kTextCacheLimit = 600;
}

std::string SdlDrawer::FindFont(bool bold) {
  const char* candidates[] = {
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
           : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      bold ? "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf" : "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* c : candidates) {
    if (std::filesystem::exists(c)) return c;
  }
  return {};
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const SpriteAtlas& atlas, bool smooth)
    : renderer_(renderer), atlas_(atlas), smooth_(smooth) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  fontPath_ = FindFont(false);
  boldPath_ = FindFont(true);
  if (fontPath_.empty()) {
    throw std::runtime_error("no font found: install fonts-dejavu-core (scripts/install-deps.sh does)");
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawer::~SdlDrawer() {
  for (auto& [k, s] : sprites_) {
    for (SDL_Texture* t : s.levels) SDL_DestroyTexture(t);
  }
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

SdlDrawer::View SdlDrawer::ViewFor(int w, int h) const {
  float scale = std::min(w / Screen::kDesignWidth, h / Screen::kDesignHeight);
  return {scale, (w - Screen::kDesignWidth * scale) / 2, (h - Screen::kDesignHeight * scale) / 2};
}

Vec2 SdlDrawer::ToWorld(Vec2 px, int w, int h) const {
  View v = ViewFor(w, h);
  return {(px.x - v.offX) / v.scale - Screen::kDesignWidth / 2,
          Screen::kDesignHeight / 2 - (px.y - v.offY) / v.scale};
}

namespace {

// Half the size, each pixel the mean of four with their colours weighed by
// alpha, so a transparent neighbour darkens no edge.
Pixmap Halved(const Pixmap& p) {
  Pixmap h;
  h.width = std::max(1, p.width / 2);
  h.height = std::max(1, p.height / 2);
  h.pixels.resize(static_cast<size_t>(h.width) * static_cast<size_t>(h.height));
  for (int y = 0; y < h.height; ++y) {
    for (int x = 0; x < h.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(2 * x + dx, p.width - 1), sy = std::min(2 * y + dy, p.height - 1);
          const uint32_t v = p.pixels[static_cast<size_t>(sy) * static_cast<size_t>(p.width) + static_cast<size_t>(sx)];
          const float a = static_cast<float>(v >> 24);
          for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>((v >> (8 * c)) & 0xff) * a;
          sum[3] += a;
          ++n;
        }
      }
      uint32_t out = 0;
      if (sum[3] > 0) {
        for (int c = 0; c < 3; ++c) out |= static_cast<uint32_t>(std::lround(std::min(sum[c] / sum[3], 255.0f))) << (8 * c);
        out |= static_cast<uint32_t>(std::lround(sum[3] / static_cast<float>(n))) << 24;
      }
      h.pixels[static_cast<size_t>(y) * static_cast<size_t>(h.width) + static_cast<size_t>(x)] = out;
    }
  }
  return h;
}

}  // namespace

const SdlDrawer::SpriteTextures& SdlDrawer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  SpriteTextures out;
  const SpriteFrame* frame = atlas_.Find(name.empty() ? SpriteAtlas::kPlainBox : name);
  if (!frame) frame = atlas_.Find(SpriteAtlas::kPlainBox);
  SpriteFrame white;
  if (!frame) {
    white.picture.width = white.picture.height = 4;
    white.picture.pixels.assign(16, 0xffffffffu);
    frame = &white;
  }
  out.border = frame->border;
  out.width = frame->picture.width;
  out.height = frame->picture.height;
  Pixmap level = frame->picture;
  for (;;) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(level.pixels.data(), level.width, level.height, 32,
                                                         level.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t) break;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    out.levels.push_back(t);
    if (!smooth_ || (level.width <= 8 && level.height <= 8)) break;
    level = Halved(level);
  }
  return sprites_.emplace(name, std::move(out)).first->second;
}

TTF_Font* SdlDrawer::Font(int px, bool bold) {
  px = std::clamp(px, 6, 400);
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = bold && !boldPath_.empty() ? boldPath_ : fontPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  fonts_[key] = f;
  return f;
}

namespace {

struct Placement {
  SDL_FRect dst;
  double angle;
  bool flip;
  float sx, sy;  // world units per local unit along each axis
};

Placement Place(const Affine& m, const Rect& r, float scale, float offX, float offY) {
  Placement p;
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  float det = m.Determinant();
  p.flip = det < 0;
  float ang = std::atan2(m.b, m.a);
  if (p.flip) ang = std::atan2(-m.b, -m.a);
  p.angle = -ang * 180.0 / std::numbers::pi;
  Vec2 c = m.Apply(r.center());
  float w = r.width * sx * scale, h = r.height * sy * scale;
  float cx = offX + (c.x + Screen::kDesignWidth / 2) * scale;
  float cy = offY + (Screen::kDesignHeight / 2 - c.y) * scale;
  p.dst = {cx - w / 2, cy - h / 2, w, h};
  p.sx = sx;
  p.sy = sy;
  return p;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Of one axis of a quad: the texels [first, first + count) drawn over the
// local span [from, to] in pixels, the quad's centre at 0.
struct Span {
  int first, count;
  double from, to;
};

// How far a piece may reach past the target, in pixels, to keep whole
// texels: the software renderer's surface for a turned piece grows with it.
constexpr double kSlack = 256;

// The spans of one axis of a quad, [-half, half] covered by texels
// [first, first + count) (mirrored: from the far end), that draw the part in
// [lo, hi]. One span of whole texels when that reaches at most kSlack past.
// Else, for texels larger than that (a sprite blown up a hundredfold), up to
// three: whole texels in the middle and the cut ones at each end, each drawn
// from its single texel so that the cut changes nothing seen. Neighbouring
// spans overlap by a pixel, since SDL rounds each piece on its own and a gap
// would show what lies under the sprite.
int SplitAxis(double lo, double hi, double half, int first, int count, bool mirrored, Span out[3]) {
  const double perPixel = count / (2 * half);
  auto texel = [&](double l) { return first + (mirrored ? half - l : l + half) * perPixel; };
  auto local = [&](double t) {
    const double along = (t - first) / perPixel;
    return mirrored ? half - along : along - half;
  };
  auto span = [&](int t0, int t1, double v0, double v1) {
    const double a = local(v0), b = local(v1);
    return Span{t0, t1 - t0, std::min(a, b), std::max(a, b)};
  };
  const double ta = std::min(texel(lo), texel(hi)), tb = std::max(texel(lo), texel(hi));
  const int a = std::clamp(static_cast<int>(std::floor(ta)), first, first + count - 1);
  const int b = std::clamp(static_cast<int>(std::ceil(tb)), a + 1, first + count);
  const Span whole = span(a, b, a, b);
  if (whole.to - whole.from <= hi - lo + 2 * kSlack) {
    out[0] = whole;
    return 1;
  }
  if (b - a == 1) {
    out[0] = span(a, b, ta, tb);
    return 1;
  }
  int n = 0;
  out[n++] = span(a, a + 1, ta, a + 1);
  if (b - a > 2) out[n++] = span(a + 1, b - 1, a + 1, b - 1);
  out[n++] = span(b - 1, b, b - 1, tb);
  std::sort(out, out + n, [](const Span& x, const Span& y) { return x.from < y.from; });
  for (int i = 0; i + 1 < n; ++i) {
    out[i].to += 1;
    out[i + 1].from -= 1;
  }
  return n;
}

}  // namespace

void SdlDrawer::CopyClipped(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle, bool flip) {
  const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0, hw = dst.w / 2.0, hh = dst.h / 2.0;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(hw) || !std::isfinite(hh)) return;
  if (hw <= 0 || hh <= 0 || src.w <= 0 || src.h <= 0) return;
  // The target in the quad's own frame, unturned about its centre.
  const double rad = angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
  double x0 = hw, x1 = -hw, y0 = hh, y1 = -hh;
  for (double px : {double{target_.x}, double{target_.x} + target_.width}) {
    for (double py : {double{target_.y}, double{target_.y} + target_.height}) {
      const double dx = px - cx, dy = py - cy;
      const double lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
      x0 = std::min(x0, lx), x1 = std::max(x1, lx), y0 = std::min(y0, ly), y1 = std::max(y1, ly);
    }
  }
  x0 = std::max(x0, -hw), x1 = std::min(x1, hw), y0 = std::max(y0, -hh), y1 = std::min(y1, hh);
  if (x0 >= x1 || y0 >= y1) return;  // wholly off the target
  if (x0 <= -hw && x1 >= hw && y0 <= -hh && y1 >= hh) {
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  const SDL_RendererFlip how = flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  Span xs[3], ys[3];
  const int nx = SplitAxis(x0, x1, hw, src.x, src.w, flip, xs);
  const int ny = SplitAxis(y0, y1, hh, src.y, src.h, false, ys);
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      // Each piece turns about its own centre: put that centre where the
      // whole quad's turn takes it.
      const Span& sx = xs[i];
      const Span& sy = ys[j];
      const double mx = (sx.from + sx.to) / 2, my = (sy.from + sy.to) / 2;
      const double w = sx.to - sx.from, h = sy.to - sy.from;
      const double px = cx + mx * cs - my * sn, py = cy + mx * sn + my * cs;
      const SDL_Rect part{sx.first, sy.first, sx.count, sy.count};
      const SDL_FRect at{static_cast<float>(px - w / 2), static_cast<float>(py - h / 2), static_cast<float>(w),
                         static_cast<float>(h)};
      SDL_RenderCopyExF(renderer_, t, &part, &at, angle, nullptr, how);
    }
  }
}

void SdlDrawer::DrawSprite(const DrawCmd& d, const View& v) {
  if (d.rect.width <= 0 || d.rect.height <= 0) return;
  const SpriteTextures& sprite = Sprite(d.sprite);
  if (sprite.levels.empty()) return;
  Placement p = Place(d.toWorld, d.rect, v.scale, v.offX, v.offY);
  float fill = std::clamp(d.fill, 0.0f, 1.0f);
  if (fill <= 0 && d.fillMethod != FillMethod::None) return;
  // The smallest level still at least as large as the picture on the output.
  const bool sliced = sprite.border[0] || sprite.border[1] || sprite.border[2] || sprite.border[3];
  int level = 0;
  if (!sliced) {
    const float need = std::max(std::abs(p.dst.w) / static_cast<float>(sprite.width),
                                std::abs(p.dst.h) / static_cast<float>(sprite.height));
    while (level + 1 < static_cast<int>(sprite.levels.size()) && need <= 1.0f / static_cast<float>(2 << level)) ++level;
  }
  SDL_Texture* t = sprite.levels[static_cast<size_t>(level)];
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_SetTextureColorMod(t, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
  float alpha = d.color.a * (d.fillMethod == FillMethod::Radial ? (0.35f + 0.65f * fill) : 1.0f);
  SDL_SetTextureAlphaMod(t, Byte(alpha));
  if (sliced) {
    // A panel or bar keeps its borders and ends; a filled one is drawn shorter.
    SDL_FRect dst = p.dst;
    const double rad = p.angle * std::numbers::pi / 180;
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    float ox = 0, oy = 0;  // the shortened quad's centre, unturned, from the whole one's
    if (d.fillMethod == FillMethod::Horizontal) {
      ox = -dst.w * (1 - fill) / 2 * (p.flip ? -1 : 1);
      dst.w *= fill;
    } else if (d.fillMethod == FillMethod::Vertical) {
      oy = dst.h * (1 - fill) / 2;
      dst.h *= fill;
    }
    const float nx = cx + static_cast<float>(ox * std::cos(rad) - oy * std::sin(rad));
    const float ny = cy + static_cast<float>(ox * std::sin(rad) + oy * std::cos(rad));
    dst.x = nx - dst.w / 2;
    dst.y = ny - dst.h / 2;
    DrawSliced(d, sprite, t, level, dst, p.angle, p.flip);
    return;
  }
  SDL_Rect src{0, 0, tw, th};
  if (d.fillMethod == FillMethod::Horizontal) {
    src.w = std::max(1, static_cast<int>(tw * fill));
    p.dst.w *= fill;
  } else if (d.fillMethod == FillMethod::Vertical) {
    int keep = std::max(1, static_cast<int>(th * fill));
    src.y = th - keep;
    src.h = keep;
    p.dst.y += p.dst.h * (1 - fill);
    p.dst.h *= fill;
  }
  CopyClipped(t, src, p.dst, p.angle, p.flip);
}

void SdlDrawer::DrawSliced(const DrawCmd& d, const SpriteTextures& s, SDL_Texture* t, int level, const SDL_FRect& dst,
                           double angle, bool flip) {
  // A picture pixel is a local unit of the rect, as the sources are drawn in design units.
  const float unit = std::hypot(d.toWorld.a, d.toWorld.b), unitY = std::hypot(d.toWorld.c, d.toWorld.d);
  // The view's scale: output pixels per design unit.
  const float view = target_.width / Screen::kDesignWidth;
  float l = s.border[0] * unit * view, r = s.border[2] * unit * view;
  float top = s.border[1] * unitY * view, bottom = s.border[3] * unitY * view;
  if (l + r > dst.w) {
    const float k = dst.w / (l + r);
    l *= k;
    r *= k;
  }
  if (top + bottom > dst.h) {
    const float k = dst.h / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const int div = 1 << level;
  const int sw = s.width / div, sh = s.height / div;
  const int bl = s.border[0] / div, bt = s.border[1] / div, br = s.border[2] / div, bb = s.border[3] / div;
  const int srcX[4] = {0, bl, sw - br, sw}, srcY[4] = {0, bt, sh - bb, sh};
  // Mirrored, the left border of the picture lies on the right of the quad.
  const float wl = flip ? r : l, wr = flip ? l : r;
  const float dstX[4] = {0, wl, dst.w - wr, dst.w}, dstY[4] = {0, top, dst.h - bottom, dst.h};
  const double rad = angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int si = flip ? 2 - i : i;
      const SDL_Rect src{srcX[si], srcY[j], srcX[si + 1] - srcX[si], srcY[j + 1] - srcY[j]};
      const float w = dstX[i + 1] - dstX[i], h = dstY[j + 1] - dstY[j];
      if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) continue;
      // Pieces meet on whole pixels' worth of overlap so no seam shows.
      const double mx = (dstX[i] + dstX[i + 1]) / 2 - dst.w / 2, my = (dstY[j] + dstY[j + 1]) / 2 - dst.h / 2;
      const double px = cx + mx * cs - my * sn, py = cy + mx * sn + my * cs;
      const float ew = w + (i < 2 ? 0.5f : 0) + (i > 0 ? 0.5f : 0), eh = h + (j < 2 ? 0.5f : 0) + (j > 0 ? 0.5f : 0);
      const SDL_FRect at{static_cast<float>(px - ew / 2), static_cast<float>(py - eh / 2), ew, eh};
      CopyClipped(t, src, at, angle, flip);
    }
  }
}

void SdlDrawer::DrawText(const DrawCmd& d, const View& v) {
  float sy = std::hypot(d.toWorld.c, d.toWorld.d);
  int px = static_cast<int>(std::lround(d.fontSize * sy * v.scale));
  if (px < 4) return;
  Placement p = Place(d.toWorld, d.rect, v.scale, v.offX, v.offY);
  std::string key = std::to_string(px) + (d.bold ? "b" : "") + std::to_string(static_cast<int>(d.align)) + "|" +
                    std::to_string(static_cast<int>(p.dst.w)) + "|" + d.text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = Font(px, d.bold);
    if (!f) return;
    SDL_Color white{255, 255, 255, 255};
    Uint32 wrap = p.dst.w > 8 ? static_cast<Uint32>(p.dst.w) : 0;
    TTF_SetFontWrappedAlign(f, d.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : d.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(), white, wrap);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    CachedText ct{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return;
    if (texts_.size() >= kTextCacheLimit) {
      // Drop the least recently drawn half; money counters make many strings.
      std::vector<std::pair<long long, std::string>> order;
      for (auto& [k, c] : texts_) order.emplace_back(c.lastUsed, k);
      std::sort(order.begin(), order.end());
      for (size_t i = 0; i < order.size() / 2; ++i) {
        SDL_DestroyTexture(texts_[order[i].second].tex);
        texts_.erase(order[i].second);
      }
    }
    it = texts_.emplace(key, ct).first;
  }
  CachedText& ct = it->second;
  ct.lastUsed = frame_;
  SDL_SetTextureColorMod(ct.tex, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
  SDL_SetTextureAlphaMod(ct.tex, Byte(d.color.a));
  float x = p.dst.x;
  if (d.align == TextAlign::Center) x = p.dst.x + (p.dst.w - ct.w) / 2;
  if (d.align == TextAlign::Right) x = p.dst.x + p.dst.w - ct.w;
  SDL_FRect dst{x, p.dst.y + (p.dst.h - ct.h) / 2, static_cast<float>(ct.w), static_cast<float>(ct.h)};
  const SDL_Rect whole{0, 0, ct.w, ct.h};
  CopyClipped(ct.tex, whole, dst, p.angle, false);
}

void SdlDrawer::Draw(const DrawList& list, int w, int h) {
  ++frame_;
  View v = ViewFor(w, h);
  SDL_SetRenderDrawColor(renderer_, 12, 32, 56, 255);  // the letterbox
  SDL_RenderClear(renderer_);
  SDL_FRect canvas{v.offX, v.offY, Screen::kDesignWidth * v.scale, Screen::kDesignHeight * v.scale};
  SDL_SetRenderDrawColor(renderer_, 31, 111, 181, 255);  // open sea under everything
  SDL_RenderFillRectF(renderer_, &canvas);
  // What lies outside the design canvas (a panel slid off to the side) stays
  // out of the letterbox.
  const SDL_Rect clip{static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                      static_cast<int>(std::ceil(canvas.w)), static_cast<int>(std::ceil(canvas.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  target_ = {canvas.x, canvas.y, canvas.w, canvas.h};
  for (const DrawCmd& d : list.cmds) {
    switch (d.kind) {
      case DrawCmd::Kind::Sprite: DrawSprite(d, v); break;
      case DrawCmd::Kind::Text: DrawText(d, v); break;
      case DrawCmd::Kind::Line: {
        SDL_SetRenderDrawColor(renderer_, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a));
        auto at = [&](Vec2 p) {
          return SDL_FPoint{v.offX + (p.x + Screen::kDesignWidth / 2) * v.scale,
                            v.offY + (Screen::kDesignHeight / 2 - p.y) * v.scale};
        };
        SDL_FPoint a = at(d.from), b = at(d.to);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace cove
