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
    : renderer_(renderer), smooth_(smooth), resolver_(atlas, metrics_, smooth) {
  white_.picture.width = white_.picture.height = 4;
  white_.picture.pixels.assign(16, 0xffffffffu);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawer::~SdlDrawer() {
  for (auto& [k, s] : sprites_) {
    for (SDL_Texture* t : s.levels) SDL_DestroyTexture(t);
  }
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
}

Vec2 SdlDrawer::ToWorld(Vec2 px, int w, int h) const { return OutputView::Fit(w, h).ToDesign(px); }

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

const SdlDrawer::SpriteTextures& SdlDrawer::Textures(const SpriteFrame* frame) {
  if (!frame) frame = &white_;
  auto it = sprites_.find(frame);
  if (it != sprites_.end()) return it->second;
  SpriteTextures out;
  Pixmap level = frame->picture;
  const int count = smooth_ ? DrawResolver::LevelCount(level.width, level.height) : 1;
  for (int n = 0; n < count && !level.pixels.empty(); ++n) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(level.pixels.data(), level.width, level.height, 32,
                                                         level.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t) break;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    out.levels.push_back(t);
    if (n + 1 < count) level = Halved(level);
  }
  return sprites_.emplace(frame, std::move(out)).first->second;
}

namespace {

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

namespace {

// A quad's parallelogram as SDL takes it: a rectangle about its centre,
// turned by degrees, mirrored left to right before the turn.
struct Turned {
  SDL_FRect dst;
  double angle;
  bool flip;
};

Turned TurnedOf(const Affine& m, float w, float h) {
  const bool flip = m.Determinant() < 0;
  const float angle = flip ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
  const float width = std::hypot(m.a, m.b) * w, height = std::hypot(m.c, m.d) * h;
  const Vec2 c = m.Apply({w / 2, h / 2});
  return {{c.x - width / 2, c.y - height / 2, width, height}, angle * 180.0 / std::numbers::pi, flip};
}

}  // namespace

void SdlDrawer::DrawQuad(const Piece& p) {
  const SpriteTextures& s = Textures(p.frame);
  if (s.levels.empty()) return;
  const size_t level = std::min(static_cast<size_t>(p.level), s.levels.size() - 1);
  SDL_Texture* t = s.levels[level];
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // The piece's rectangle of the full-size picture, on the halved copy.
  const float div = static_cast<float>(1 << level);
  SDL_Rect src;
  src.x = std::clamp(static_cast<int>(std::lround(p.src.x / div)), 0, tw - 1);
  src.y = std::clamp(static_cast<int>(std::lround(p.src.y / div)), 0, th - 1);
  src.w = std::clamp(static_cast<int>(std::lround(p.src.width / div)), 1, tw - src.x);
  src.h = std::clamp(static_cast<int>(std::lround(p.src.height / div)), 1, th - src.y);
  SDL_SetTextureColorMod(t, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
  SDL_SetTextureAlphaMod(t, Byte(p.color.a));
  const Turned q = TurnedOf(p.toPixels, 1, 1);
  CopyClipped(t, src, q.dst, q.angle, q.flip);
}

void SdlDrawer::DrawGlyphs(const Piece& p) {
  std::string key = std::to_string(p.px) + (p.bold ? "b|" : "|") + p.text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = metrics_.FontAt(p.px, p.bold);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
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
    it = texts_.emplace(std::move(key), ct).first;
  }
  CachedText& ct = it->second;
  ct.lastUsed = frame_;
  SDL_SetTextureColorMod(ct.tex, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
  SDL_SetTextureAlphaMod(ct.tex, Byte(p.color.a));
  const Turned q = TurnedOf(p.toPixels, static_cast<float>(ct.w), static_cast<float>(ct.h));
  CopyClipped(ct.tex, SDL_Rect{0, 0, ct.w, ct.h}, q.dst, q.angle, false);
}

void SdlDrawer::Draw(const DrawList& list, int w, int h) {
  ++frame_;
  const OutputView v = OutputView::Fit(w, h);
  SDL_SetRenderDrawColor(renderer_, 12, 32, 56, 255);  // the letterbox
  SDL_RenderClear(renderer_);
  const Rect c = v.canvas();
  SDL_FRect canvas{c.x, c.y, c.width, c.height};
  SDL_SetRenderDrawColor(renderer_, 31, 111, 181, 255);  // open sea under everything
  SDL_RenderFillRectF(renderer_, &canvas);
  // What lies outside the design canvas (a panel slid off to the side) stays
  // out of the letterbox.
  const SDL_Rect clip{static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                      static_cast<int>(std::ceil(canvas.w)), static_cast<int>(std::ceil(canvas.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  target_ = c;
  resolver_.Resolve(list, v, pieces_);
  for (const Piece& p : pieces_.pieces) {
    switch (p.kind) {
      case Piece::Kind::Quad: DrawQuad(p); break;
      case Piece::Kind::Glyphs: DrawGlyphs(p); break;
      case Piece::Kind::Line:
        SDL_SetRenderDrawColor(renderer_, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b), Byte(p.color.a));
        SDL_RenderDrawLineF(renderer_, p.from.x, p.from.y, p.to.x, p.to.y);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace cove
