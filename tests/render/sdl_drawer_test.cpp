// The SDL drawer on a software surface, as screenshots use it: quads of any
// size, turned or mirrored, show what they would show whole.
#include "render/sdl_drawer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/screen.h"
#include "render/sprite_atlas.h"

namespace cove {
namespace {

constexpr int kWidth = 375, kHeight = 812;  // a third of the design canvas
constexpr float kScale = kWidth / Screen::kDesignWidth;
constexpr uint8_t kSea[3] = {31, 111, 181};

// Pictures with a texel pattern, so that a piece drawn from the wrong texels
// shows: a grid of colours, opaque or translucent, with or without holes.
SpriteFrame Pattern(int w, int h, uint32_t alpha, bool ring) {
  SpriteFrame f;
  f.picture.width = w;
  f.picture.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float r = std::hypot(dx, dy);
      const bool hole = ring && (r < 0.2f || r > 0.5f);
      const uint32_t rgb = static_cast<uint32_t>((x * 37) % 256) | static_cast<uint32_t>((y * 53) % 256) << 8 |
                           static_cast<uint32_t>(((x + y) * 29) % 256) << 16;
      f.picture.pixels.push_back(hole ? 0 : rgb | alpha << 24);
    }
  }
  return f;
}

class SdlDrawerTest : public ::testing::Test {
 protected:
  SdlDrawerTest() {
    atlas_.Add("ship", Pattern(40, 30, 0xff, false));
    atlas_.Add("rect", Pattern(4, 4, 0xff, false));
    atlas_.Add("lifebuoy", Pattern(32, 32, 0xff, true));
    atlas_.Add("glow", Pattern(24, 24, 0x66, true));
    atlas_.Add("circle", Pattern(16, 16, 0xff, true));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) drawer_ = std::make_unique<SdlDrawer>(renderer_, atlas_, false);
  }
  ~SdlDrawerTest() override {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // A sprite w × h design units, turned by degrees about its centre at `at`,
  // mirrored left to right when asked.
  static DrawCmd Sprite(const std::string& name, Vec2 at, Vec2 size, float degrees, bool mirrored) {
    const float r = degrees * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
    const float m = mirrored ? -1.0f : 1.0f;
    DrawCmd d;
    d.sprite = name;
    d.color = Color::White();
    d.toWorld = {m * cs, m * sn, -sn, cs, at.x, at.y};
    d.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    return d;
  }

  void Draw(const DrawCmd& d) {
    DrawList list;
    list.cmds.push_back(d);
    drawer_->Draw(list, kWidth, kHeight);
    SDL_RenderPresent(renderer_);
  }

  void Pixel(int x, int y, uint8_t rgb[3]) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    uint8_t a = 0;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface_->format, &rgb[0], &rgb[1], &rgb[2], &a);
  }

  // Checks a grid of pixels against the sprite's picture laid on its quad:
  // each shows one of the texels (or the sea around the quad) within four
  // pixels of its centre, as SDL rounds a turned copy's size and place to
  // whole pixels on the way.
  void ExpectPicture(const DrawCmd& d, const std::string& what) const {
    const Pixmap& art = atlas_.Find(d.sprite)->picture;
    const Affine toLocal = d.toWorld.Inverse();
    const double reachU = 4 / (d.rect.width / art.width * kScale);
    const double reachV = 4 / (d.rect.height / art.height * kScale);
    auto shade = [&](int tu, int tv, uint8_t out[3]) {
      for (int i = 0; i < 3; ++i) out[i] = kSea[i];
      if (tu < 0 || tu >= art.width || tv < 0 || tv >= art.height) return;
      const uint32_t texel = art.pixels[static_cast<size_t>(tv * art.width + tu)];
      const float alpha = (texel >> 24) / 255.0f;
      for (int i = 0; i < 3; ++i) {
        const float c = static_cast<float>((texel >> (8 * i)) & 0xff);
        out[i] = static_cast<uint8_t>(std::lround(c * alpha + kSea[i] * (1 - alpha)));
      }
    };
    int checked = 0, wrong = 0;
    std::ostringstream first;
    for (int y = 1; y < kHeight; y += 7) {
      for (int x = 1; x < kWidth; x += 7) {
        const Vec2 world{(x + 0.5f) / kScale - Screen::kDesignWidth / 2,
                         Screen::kDesignHeight / 2 - (y + 0.5f) / kScale};
        const Vec2 local = toLocal.Apply(world);
        const double u = (local.x - d.rect.x) / d.rect.width * art.width;
        const double v = (d.rect.yMax() - local.y) / d.rect.height * art.height;
        uint8_t got[3], want[3];
        Pixel(x, y, got);
        bool matched = false;
        const int v0 = static_cast<int>(std::floor(v - reachV)), v1 = static_cast<int>(std::floor(v + reachV));
        const int u0 = static_cast<int>(std::floor(u - reachU)), u1 = static_cast<int>(std::floor(u + reachU));
        for (int tv = v0; tv <= v1; ++tv) {
          for (int tu = u0; tu <= u1; ++tu) {
            shade(tu, tv, want);
            bool same = true;
            for (int i = 0; i < 3; ++i) same = same && std::abs(got[i] - want[i]) <= 3;
            matched = matched || same;
          }
        }
        ++checked;
        if (!matched && wrong++ == 0) {
          shade(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), want);
          first << " first at (" << x << ", " << y << "): got " << +got[0] << "," << +got[1] << "," << +got[2]
                << ", want " << +want[0] << "," << +want[1] << "," << +want[2];
        }
      }
    }
    // Where the pieces of a quad cut on its texels meet, they overlap by a
    // pixel: a translucent texel there shows twice.
    EXPECT_LE(wrong, checked / 1000) << what << ": " << wrong << " of " << checked << " pixels wrong;"
                                     << first.str();
  }

  SpriteAtlas atlas_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

TEST_F(SdlDrawerTest, AQuadOfAnySizeShowsWhatItWouldShowWhole) {
  ASSERT_TRUE(drawer_) << SDL_GetError();
  struct Case {
    const char* what;
    const char* sprite;
    Vec2 at, size;
    float degrees;
    bool mirrored;
  } cases[] = {
      {"a sprite on the canvas", "ship", {100, -200}, {600, 500}, 20, false},
      {"a bar across the canvas, turned", "rect", {0, 0}, {100000, 200}, 30, false},
      {"a bar along the canvas", "rect", {0, 300}, {100000, 200}, 0, false},
      {"a large sprite cut at the edges, turned", "ship", {200, 300}, {3000, 2600}, 30, false},
      {"a large sprite cut at the edges, mirrored", "lifebuoy", {-300, 0}, {2400, 2400}, -15, true},
      {"a glow tens of thousands wide, turned", "glow", {2000, -1500}, {30000, 30000}, 10, false},
      {"a huge sprite whose edge crosses the canvas", "circle", {47000, 0}, {100000, 100000}, 30, false},
      {"a huge sprite, mirrored and turned", "lifebuoy", {-20000, 9000}, {100000, 100000}, 100, true},
      {"a huge sprite off the canvas", "ship", {0, 80000}, {100000, 100000}, 45, false},
  };
  for (const Case& c : cases) {
    const DrawCmd d = Sprite(c.sprite, c.at, c.size, c.degrees, c.mirrored);
    Draw(d);
    ExpectPicture(d, c.what);
  }
}

}  // namespace
}  // namespace cove
