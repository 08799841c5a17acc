// Drawing with SDL2 and SDL2_ttf.
#include "render/sdl_drawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "engine/screen.h"
#include "render/sprite_art.h"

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

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  fontPath_ = FindFont(false);
  boldPath_ = FindFont(true);
  if (fontPath_.empty()) {
    throw std::runtime_error("no font found: install fonts-dejavu-core (scripts/install-deps.sh does)");
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawer::~SdlDrawer() {
  for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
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

SDL_Texture* SdlDrawer::SpriteTexture(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Pixmap p = MakeSprite(name);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.pixels.data(), p.width, p.height, 32,
                                                       p.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  sprites_[name] = t;
  return t;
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
  SDL_Texture* t = SpriteTexture(d.sprite);
  if (!t) return;
  Placement p = Place(d.toWorld, d.rect, v.scale, v.offX, v.offY);
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_Rect src{0, 0, tw, th};
  float fill = std::clamp(d.fill, 0.0f, 1.0f);
  if (fill <= 0 && d.fillMethod != FillMethod::None) return;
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
  SDL_SetTextureColorMod(t, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
  float alpha = d.color.a * (d.fillMethod == FillMethod::Radial ? (0.35f + 0.65f * fill) : 1.0f);
  SDL_SetTextureAlphaMod(t, Byte(alpha));
  CopyClipped(t, src, p.dst, p.angle, p.flip);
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
