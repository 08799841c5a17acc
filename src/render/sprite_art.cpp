// Small raster helpers and the game's sprites.
#include "render/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cove {

namespace {

// Paints each named sprite out of simple geometric shapes into an ARGB pixel buffer. MakeSprite
// matches the name and draws on a fresh Canvas, directly or through a helper. The shape methods
// turn a signed distance into coverage and hand it to Blend pixel by pixel. Later shapes lie over
// earlier ones, so the order of calls is the order of layers. Coordinates are in pixels from the
// top left corner with y pointing down. Blend can only add paint, so holes are made by writing the
// pixels directly, after the shapes around them.
struct Canvas {
  Pixmap p;
  // The canvas starts at zero, fully transparent, and whatever no shape reaches stays see-through
  // in the finished sprite.
  Canvas(int w, int h) { p.width = w; p.height = h; p.pixels.assign(static_cast<size_t>(w * h), 0); }

  // Lays c over the pixel with straight, not premultiplied, alpha: the mixed colour is divided by
  // the resulting alpha before it is stored. White at half cover on an empty pixel gives sa 0.5
  // and oa 0.5, stored as 0x80ffffff, so a soft edge keeps its full colour and only its alpha
  // drops.
  void Blend(int x, int y, uint32_t c, float cover = 1) {
    // Shapes may run past the canvas, as the pixels outside are dropped here. Shape passes a
    // negative cover for every pixel well outside its outline, and those end here too.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height || cover <= 0) return;
    uint32_t& d = p.pixels[static_cast<size_t>(y * p.width + x)];
    float sa = ((c >> 24) & 0xff) / 255.0f * std::min(cover, 1.0f);
    float da = ((d >> 24) & 0xff) / 255.0f;
    float oa = sa + da * (1 - sa);
    // Two fully transparent layers would otherwise divide by zero below.
    if (oa <= 0) return;
    auto ch = [&](int s) {
      float sc = ((c >> s) & 0xff) / 255.0f, dc = ((d >> s) & 0xff) / 255.0f;
      return static_cast<uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa * 255)) << s;
    };
    d = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
  }
  // Any shape given by a signed distance (negative inside), with a soft edge.
  void Shape(const std::function<float(float, float)>& sdf, uint32_t c) {
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // The distance is taken at the pixel's centre, hence the half. Cover is 0.5 - d: an edge
        // right through the centre gives half cover, half a pixel inside gives full cover and half
        // a pixel outside gives none, so the soft edge is one pixel wide.
        float d = sdf(x + 0.5f, y + 0.5f);
        Blend(x, y, c, 0.5f - d);
      }
    }
  }
  void Circle(float cx, float cy, float r, uint32_t c) {
    Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c);
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r, uint32_t c) {
    Shape([=](float x, float y) {
      // The rounded box's signed distance: negative inside its straight part
      // too, so a box without rounding is solid to its edge.
      const float ix = std::max(x0 + r - x, x - (x1 - r));
      const float iy = std::max(y0 + r - y, y - (y1 - r));
      // For a 128 pixel box with r 0, the pixel at (0, 64) has ix -0.5 and iy -63.5. The hypot
      // part is 0 and the min part -0.5, which makes full cover; without the min part the distance
      // would be 0 and the border row half transparent.
      return std::hypot(std::max(ix, 0.0f), std::max(iy, 0.0f)) + std::min(std::max(ix, iy), 0.0f) - r;
    }, c);
  }
  // The last point joins the first, and either winding works. Two equal neighbouring points must
  // not occur, because the squared length of each edge is a divisor below. An outline that crosses
  // itself gets even-odd holes.
  void Polygon(std::vector<std::pair<float, float>> pts, uint32_t c) {
    Shape([pts](float x, float y) {
      // Even-odd inside test, distance to the nearest edge.
      bool in = false;
      float best = 1e9f;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // Counts the edges that a ray to the right crosses. Comparing both ends with the same >
        // gives a corner lying exactly at y to one side consistently, and it skips level edges,
        // for which yj - yi would be zero.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) in = !in;
        float ex = xj - xi, ey = yj - yi;
        // t is the nearest place along the edge, from 0 to 1. The clamp makes a point beyond an
        // end measure to the corner instead of to the endless line.
        float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - (xi + ex * t), y - (yi + ey * t)));
      }
      return in ? -best : best;
    }, c);
  }
};

// The four islands' colours: beach, grass, thicket, hill.
struct Palette {
  uint32_t beach, grass, thicket, hill;
};
// The order is part of the naming: NumberedIsland takes the entry at digit minus one, so "island2"
// gets the second row, and the first row is the default for the unnumbered names. A new row also
// needs the digit range there widened.
constexpr Palette kPalettes[] = {
    {0xffe8d08a, 0xff5fae4e, 0xff4a9440, 0xff8a7a6a},  // the cove
    {0xffd9c07a, 0xff7c9a3a, 0xff5f7a2a, 0xff6b4a3a},  // the volcano isle
    {0xffe0d4c0, 0xffb8d4e0, 0xff8fb0c4, 0xff9aa6b4},  // the frost isle
    {0xffcfae6a, 0xff2f8f4e, 0xff1f6f3a, 0xff4a4a4a},  // the skull isle
};

// The beach circle sits 8 pixels lower than the grass, so it shows 14 pixels wide at the top (18
// to 32) and 30 at the bottom (224 to 254).
Pixmap Island(const Palette& k = kPalettes[0]) {
  Canvas c(256, 256);
  c.Circle(128, 136, 118, k.beach);
  c.Circle(128, 128, 96, k.grass);
  c.Circle(98, 104, 30, k.thicket);
  c.Circle(160, 150, 26, k.thicket);
  c.Polygon({{150, 60}, {196, 118}, {104, 118}}, k.hill);
  // The white cap shares the hill's peak, and its lower corners lie on the hill's slopes: at y 78
  // these are at about x 136 and 164.
  c.Polygon({{150, 60}, {164, 78}, {136, 78}}, 0xfff4f4f4);
  return c.p;
}

Pixmap IslandStep(int step, const Palette& k = kPalettes[0]) {
  Pixmap p = Island(k);
  Canvas c(256, 256);
  // Takes over the finished island as the ground to paint on. Blend reads its bounds from p, so
  // the canvas follows the size of whatever is put here.
  c.p = p;
  // Each step builds the pirates' camp a little more.
  c.RoundRect(70, 150, 104, 176, 3, 0xff8b5a2b);
  c.Polygon({{64, 152}, {110, 152}, {87, 132}}, 0xffb5462f);
  // The first hut is drawn for every step and this part is added from step 3 on, so a later step
  // contains all of the earlier one.
  if (step >= 3) {
    c.RoundRect(150, 168, 190, 196, 3, 0xff8b5a2b);
    c.Polygon({{144, 170}, {196, 170}, {170, 146}}, 0xffb5462f);
    c.RoundRect(124, 40, 128, 76, 1, 0xff5a3a20);
    c.Polygon({{128, 42}, {150, 50}, {128, 58}}, 0xff111111);
  }
  return c.p;
}

// "islandN" and "islandN_S" for the islands after the first: N from 2 to 4,
// S the camp's step; false for any other name.
bool NumberedIsland(const std::string& name, Pixmap& out) {
  if (name.size() < 7 || name.compare(0, 6, "island") != 0) return false;
  const char n = name[6];
  // "island_2" has an underscore at this place and is refused; MakeSprite matches the first
  // island's steps by their full names.
  if (n < '2' || n > '4') return false;
  const Palette& k = kPalettes[n - '1'];
  if (name.size() == 7) {
    out = Island(k);
    return true;
  }
  // "island3_2" gives the third palette at step 2. "island3_1" is refused with out untouched, and
  // MakeSprite then ends at its plain box.
  if (name.size() == 9 && name[7] == '_' && (name[8] == '2' || name[8] == '3')) {
    out = IslandStep(name[8] - '0', k);
    return true;
  }
  return false;
}

// A black square with a round hole: the iris the camera closes between places.
Pixmap Iris() {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float d = std::hypot(x + 0.5f - 64, y + 0.5f - 64);
      // Clear up to 62 pixels from the centre and opaque from 63. The middle of each side has its
      // outermost pixel centres about 63.5 away, so the whole border of the picture is solid
      // black.
      const float a = std::clamp(d - 62.0f, 0.0f, 1.0f);
      c.p.pixels[static_cast<size_t>(y * 128 + x)] = static_cast<uint32_t>(a * 255) << 24;
    }
  }
  return c.p;
}

Pixmap Wheel() {
  Canvas c(256, 256);
  c.Circle(128, 128, 126, 0xff8b5a2b);
  const uint32_t colours[] = {0xffffd23f, 0xffe63946, 0xff3a86ff, 0xff2fbf71};
  for (int k = 0; k < 8; ++k) {
    float a0 = k * 3.14159265f / 4, a1 = (k + 1) * 3.14159265f / 4;
    // The extra point at the middle angle rounds the rim. A single chord over 45 degrees would
    // fall about 9 pixels short of the 116 radius at its middle; two chords fall short by about 2.
    c.Polygon({{128, 128}, {128 + 116 * std::cos(a0), 128 + 116 * std::sin(a0)},
               {128 + 116 * std::cos((a0 + a1) / 2), 128 + 116 * std::sin((a0 + a1) / 2)},
               {128 + 116 * std::cos(a1), 128 + 116 * std::sin(a1)}},
              colours[k % 4]);
  }
  // Drawn after the wedges, to cover the centre where all their tips meet.
  c.Circle(128, 128, 22, 0xff8b5a2b);
  return c.p;
}

Pixmap Ship(uint32_t hull, uint32_t sail) {
  Canvas c(128, 128);
  c.Polygon({{10, 78}, {118, 78}, {100, 108}, {28, 108}}, hull);
  c.RoundRect(60, 14, 66, 82, 2, 0xff5a3a20);
  c.Polygon({{66, 18}, {108, 40}, {66, 70}}, sail);
  c.Polygon({{60, 24}, {22, 50}, {60, 72}}, sail);
  // Black at a third of full alpha darkens the hull instead of replacing its colour. The strip
  // stays within the hull's slanted ends, so it paints nothing on the empty background.
  c.RoundRect(24, 84, 104, 90, 2, 0x55000000);
  return c.p;
}

Pixmap Coin() {
  Canvas c(96, 96);
  c.Circle(48, 48, 44, 0xffb8860b);
  c.Circle(48, 48, 36, 0xffffd23f);
  c.RoundRect(42, 28, 54, 68, 4, 0xffe0a800);
  return c.p;
}

Pixmap Panel(uint32_t fill, uint32_t edge, float radius) {
  Canvas c(128, 128);
  c.RoundRect(0, 0, 128, 128, radius, edge);
  // The fill is inset by 6 on every side and its radius is 6 smaller, which keeps the border
  // equally wide round the corners: radius 32 has an inner one of 26. The floor of 2 keeps a small
  // radius from going negative.
  c.RoundRect(6, 6, 122, 122, std::max(radius - 6, 2.0f), fill);
  return c.p;
}

Pixmap Solid(uint32_t fill, float radius) {
  Canvas c(64, 64);
  c.RoundRect(0, 0, 64, 64, radius, fill);
  return c.p;
}

Pixmap Sea() {
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      float wave = std::sin((x + y * 0.5f) * 0.2f) * 0.5f + 0.5f;
      // wave runs from 0 to 1, so at most 18 is added to the green byte 0x6f. That gives 0x81 at
      // the top, with no carry into red.
      uint32_t b = 0xff1f6fb5 + (static_cast<uint32_t>(wave * 18) << 8);
      c.Blend(x, y, b);
    }
  }
  return c.p;
}

Pixmap Hand() {
  Canvas c(96, 96);
  c.RoundRect(34, 10, 54, 60, 10, 0xffffe0c0);
  c.RoundRect(24, 44, 76, 90, 16, 0xffffe0c0);
  return c.p;
}

}  // namespace

// Names are compared exactly and the first match wins. Each call paints the picture anew and hands
// it over by value.
Pixmap MakeSprite(const std::string& name) {
  if (name == "island") return Island();
  if (name == "island_2") return IslandStep(2);
  if (name == "island_3") return IslandStep(3);
  if (Pixmap numbered; NumberedIsland(name, numbered)) return numbered;
  if (name == "iris") return Iris();
  if (name == "lock") {
    Canvas c(96, 112);
    c.RoundRect(22, 8, 74, 64, 24, 0xffc9ccd6);
    // The opening of the shackle is painted dark, not cut out, so it is opaque on any background.
    // The body drawn next hides the lower ends of both boxes.
    c.RoundRect(34, 20, 62, 64, 14, 0xff0b1a2c);
    c.RoundRect(12, 48, 84, 108, 10, 0xffffc233);
    c.Circle(48, 74, 9, 0xff5a3a20);
    c.RoundRect(45, 74, 51, 96, 2, 0xff5a3a20);
    return c.p;
  }
  if (name == "parchment") return Panel(0xfff3e2b8, 0xffb08a55, 32);
  if (name == "wheel") return Wheel();
  if (name == "arrow") {
    Canvas c(96, 112);
    c.Polygon({{8, 8}, {88, 8}, {48, 104}}, 0xffe63946);
    c.Polygon({{20, 16}, {76, 16}, {48, 84}}, 0xffff6b6b);
    return c.p;
  }
  if (name == "ship" || name == "ship_1") return Ship(0xff8b5a2b, 0xfff5f0e1);
  if (name == "ship_2") return Ship(0xff7a3b1b, 0xffe94f37);
  if (name == "ship_3") return Ship(0xff5b3a29, 0xff3a86ff);
  if (name == "ship_black" || name == "ship_black_2") return Ship(0xff222222, 0xff111111);
  if (name == "coin" || name == "coin_1" || name == "coin_2" || name == "coin_3") return Coin();
  if (name == "sea") return Sea();
  if (name == "hand") return Hand();
  if (name == "circle") {
    Canvas c(64, 64);
    c.Circle(32, 32, 31, 0xffffffff);
    return c.p;
  }
  if (name == "lifebuoy" || name == "bonus_wheel") {
    Canvas c(96, 96);
    c.Circle(48, 48, 44, 0xffffffff);
    c.Polygon({{48, 4}, {62, 6}, {48, 48}}, 0xffe63946);
    c.Polygon({{92, 48}, {90, 62}, {48, 48}}, 0xffe63946);
    c.Polygon({{48, 92}, {34, 90}, {48, 48}}, 0xffe63946);
    c.Polygon({{4, 48}, {6, 34}, {48, 48}}, 0xffe63946);
    // The ring's hole.
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 96; ++x) {
        // The red wedges run to the centre, so the hole has to be cut after them. Zeroing whole
        // pixels gives it a hard edge.
        if (std::hypot(x + 0.5f - 48, y + 0.5f - 48) < 22) c.p.pixels[static_cast<size_t>(y * 96 + x)] = 0;
      }
    }
    return c.p;
  }
  if (name == "bonus_money") {
    Canvas c(96, 96);
    c.Circle(48, 58, 34, 0xff9c6b30);
    c.Polygon({{34, 26}, {62, 26}, {56, 10}, {40, 10}}, 0xff9c6b30);
    c.Circle(48, 60, 16, 0xffffd23f);
    return c.p;
  }
  if (name == "bonus_material") {
    Canvas c(96, 96);
    c.RoundRect(10, 18, 86, 86, 6, 0xffb07a3c);
    c.RoundRect(16, 24, 80, 80, 4, 0xffd9a066);
    c.Polygon({{16, 30}, {22, 24}, {80, 74}, {74, 80}}, 0xffb07a3c);
    return c.p;
  }
  if (name == "bonus_speed") {
    Canvas c(96, 96);
    c.Circle(48, 48, 44, 0xff3a86ff);
    c.Polygon({{54, 10}, {26, 54}, {46, 54}, {40, 86}, {70, 40}, {50, 40}}, 0xffffe066);
    return c.p;
  }
  if (name == "marker") {
    Canvas c(64, 64);
    c.Circle(32, 32, 30, 0xffe63946);
    c.RoundRect(28, 12, 36, 40, 3, 0xffffffff);
    c.Circle(32, 50, 5, 0xffffffff);
    return c.p;
  }
  if (name == "tick") {
    // Done, not "look here": a green disc with a white check.
    Canvas c(64, 64);
    c.Circle(32, 32, 30, 0xff2fbf71);
    // Distance from a point to the stroke between a and b, with t clamped so that the ends count
    // as points.
    auto segment = [](float x, float y, float ax, float ay, float bx, float by) {
      const float ex = bx - ax, ey = by - ay;
      const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      return std::hypot(x - (ax + ex * t), y - (ay + ey * t));
    };
    // The smaller of the two distances joins the strokes at their shared point (27, 43), and
    // taking off 4.5 makes them 9 pixels thick with round ends. As one shape, the soft edges are
    // not blended twice at the joint.
    c.Shape([segment](float x, float y) {
      return std::min(segment(x, y, 17, 33, 27, 43), segment(x, y, 27, 43, 47, 21)) - 4.5f;
    }, 0xffffffff);
    return c.p;
  }
  if (name == "glow") {
    Canvas c(128, 128);
    c.Shape([](float x, float y) { return std::hypot(x - 64, y - 64) - 60; }, 0x66fff2a8);
    // The second layer of the same 0.4 alpha builds up the core: 0.4 + 0.4 * 0.6 = 0.64 inside
    // radius 44, against 0.4 in the outer ring.
    c.Circle(64, 64, 44, 0x66fff2a8);
    return c.p;
  }
  if (name == "vibrate") {
    Canvas c(96, 96);
    c.RoundRect(32, 14, 64, 82, 8, 0xffffffff);
    c.RoundRect(37, 22, 59, 70, 3, 0xff3b2716);
    c.RoundRect(18, 34, 23, 62, 2, 0xffffffff);
    c.RoundRect(73, 34, 78, 62, 2, 0xffffffff);
    return c.p;
  }
  if (name == "gear") {
    Canvas c(96, 96);
    std::vector<std::pair<float, float>> rim;
    for (int i = 0; i < 8; ++i) {
      const float a = i * 0.785398f;
      // One tooth as angle and radius: its top at 44, then the gap at 33. The next tooth starts at
      // 0.785 - 0.17 = 0.615, so its rising flank spans 0.11 like the falling one from 0.17 to
      // 0.28. The angles must keep growing round the rim, or the outline crosses itself.
      for (auto [da, r] : {std::pair{-0.17f, 44.0f}, {0.17f, 44.0f}, {0.28f, 33.0f}, {0.505f, 33.0f}}) {
        rim.emplace_back(48 + r * std::cos(a + da), 48 + r * std::sin(a + da));
      }
    }
    c.Polygon(rim, 0xffffffff);
    // The axle's hole lets the button show through.
    for (int y = 0; y < c.p.height; ++y) {
      for (int x = 0; x < c.p.width; ++x) {
        const float keep = std::clamp(std::hypot(x + 0.5f - 48, y + 0.5f - 48) - 13.5f, 0.0f, 1.0f);
        uint32_t& px = c.p.pixels[static_cast<size_t>(y * c.p.width + x)];
        // Only the alpha is scaled, from nothing within 13.5 pixels to unchanged at 14.5. The
        // colour stays white, so the rim of the hole does not darken.
        px = (static_cast<uint32_t>(std::lround(((px >> 24) & 0xff) * keep)) << 24) | (px & 0xffffff);
      }
    }
    return c.p;
  }
  if (name == "speaker") {
    Canvas c(96, 96);
    c.RoundRect(16, 36, 34, 60, 3, 0xffffffff);
    c.Polygon({{32, 36}, {54, 16}, {54, 80}, {32, 60}}, 0xffffffff);
    // Two waves in front of the cone.
    for (float r : {16.0f, 30.0f}) {
      c.Shape([r](float x, float y) {
        const float dx = x - 54, dy = y - 48;
        // Distance to a ring 7 pixels thick around the mouth of the cone.
        const float ring = std::abs(std::hypot(dx, dy) - r) - 3.5f;
        // Keeps the part of the ring within about 48 degrees of straight right. Elsewhere the
        // distance is at least 4, which Shape turns into no cover.
        return dx > std::abs(dy) * 0.9f ? ring : std::max(ring, 4.0f);
      }, 0xffffffff);
    }
    return c.p;
  }
  if (name == "music") {
    Canvas c(96, 96);
    c.Circle(30, 72, 12, 0xffffffff);
    c.Circle(70, 64, 12, 0xffffffff);
    c.RoundRect(37, 22, 43, 72, 1, 0xffffffff);
    c.RoundRect(77, 14, 83, 64, 1, 0xffffffff);
    c.Polygon({{37, 22}, {83, 12}, {83, 26}, {37, 36}}, 0xffffffff);
    return c.p;
  }
  if (name == "fade") return Solid(0xb0000000, 24);
  if (name == "rect") return Solid(0xffffffff, 0);
  if (name == "exp_1" || name == "exp_2" || name == "exp_3") {
    Canvas c(96, 96);
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
      // Starts at minus a quarter turn, which is straight up as y points down. Even points lie on
      // the outer radius and odd ones on the inner. The star reaches 44 up but only about 36 down,
      // so its centre is set at y 50, below the middle.
      float a = -1.5707963f + i * 3.14159265f / 5;
      float r = i % 2 == 0 ? 44.0f : 20.0f;
      star.emplace_back(48 + r * std::cos(a), 50 + r * std::sin(a));
    }
    c.Polygon(star, name == "exp_1" ? 0xff6ede5a : name == "exp_2" ? 0xff3ac6ff : 0xffffb020);
    return c.p;
  }
  if (name == "sandclock") {
    Canvas c(96, 96);
    c.RoundRect(18, 6, 78, 16, 4, 0xff8b5a2b);
    c.RoundRect(18, 80, 78, 90, 4, 0xff8b5a2b);
    c.Polygon({{24, 16}, {72, 16}, {52, 48}, {72, 80}, {24, 80}, {44, 48}}, 0xffcfe8ff);
    // The sand shares the glass's bottom edge, and its top corners lie inside the slanted sides,
    // so none of it spills over the outline.
    c.Polygon({{34, 70}, {62, 70}, {72, 80}, {24, 80}}, 0xffe8c36a);
    return c.p;
  }
  if (name == "raid_time") {
    // A stopwatch: how long a raid keeps the ship away.
    Canvas c(96, 96);
    c.RoundRect(38, 0, 58, 14, 4, 0xff5a3a20);
    c.RoundRect(43, 10, 53, 22, 2, 0xff5a3a20);
    c.Circle(48, 56, 40, 0xff5a3a20);
    c.Circle(48, 56, 29, 0xfff5f0e1);
    c.RoundRect(44, 31, 52, 59, 4, 0xff3a86ff);
    c.Polygon({{45, 52}, {70, 63}, {66, 70}, {43, 60}}, 0xff3a86ff);
    // The pin goes on last, over the place where the two hands meet.
    c.Circle(48, 56, 6, 0xff5a3a20);
    return c.p;
  }
  if (name == "coin_value") {
    // The raid's coin with a star: what the coin brings home.
    Canvas c(96, 96);
    c.Circle(48, 48, 44, 0xffb8860b);
    c.Circle(48, 48, 36, 0xffffd23f);
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
      const float a = -1.5707963f + i * 3.14159265f / 5;
      const float r = i % 2 == 0 ? 26.0f : 11.0f;
      star.emplace_back(48 + r * std::cos(a), 50 + r * std::sin(a));
    }
    c.Polygon(star, 0xffe07800);
    return c.p;
  }
  if (name == "detail_hull") {
    Canvas c(96, 96);
    c.Polygon({{6, 40}, {90, 40}, {74, 80}, {22, 80}}, 0xff8b5a2b);
    return c.p;
  }
  if (name == "detail_sail") {
    Canvas c(96, 96);
    c.RoundRect(44, 6, 52, 90, 2, 0xff5a3a20);
    c.Polygon({{52, 12}, {90, 46}, {52, 76}}, 0xfff5f0e1);
    return c.p;
  }
  if (name == "detail_guns") {
    Canvas c(96, 96);
    c.RoundRect(10, 38, 74, 58, 8, 0xff333333);
    c.Circle(30, 66, 14, 0xff5a3a20);
    return c.p;
  }
  if (name == "spark") {
    Canvas c(128, 128);
    for (int i = 0; i < 8; ++i) {
      float a = i * 3.14159265f / 4;
      // The dots end 56 pixels from the centre, so none is cut by the canvas edge at 64.
      c.Circle(64 + std::cos(a) * 48, 64 + std::sin(a) * 48, 8, 0xffffffff);
    }
    c.Circle(64, 64, 12, 0xccffffff);
    return c.p;
  }
  if (name == "button") return Panel(0xff1f8f52, 0xff146b3c, 28);  // dark enough for white captions
  if (name == "button_blue") return Panel(0xff2f74e0, 0xff1f4c96, 28);
  if (name == "button_red") return Panel(0xffc0392b, 0xff8e2a1f, 28);
  // White, to be coloured by its image: a switch shows its state in its colour.
  if (name == "switch") return Panel(0xffffffff, 0xffa8a8a8, 28);
  if (name == "panel") return Panel(0xfffff3d6, 0xff8b5a2b, 24);
  if (name == "bar") return Solid(0xff3a2a1a, 16);
  if (name == "bar_fill") return Solid(0xffffc233, 16);
  if (name == "exp_fill") return Solid(0xff6ede5a, 16);
  // A misspelt name also ends here without any error, as does a numbered island out of range such
  // as "island5".
  return Solid(0xffffffff, 14);
}

}  // namespace cove
