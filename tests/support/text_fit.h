// What a player reads, measured as the renderer draws it: whether a label's
// text fits its box on one line (the renderer wraps it otherwise), and the
// contrast between a text and the panel behind it.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui.h"
#include "render/sdl_drawer.h"
#include "render/sprite_atlas.h"

namespace cove::testing {

class TextMeasure {
 public:
  TextMeasure() { TTF_Init(); }
  ~TextMeasure() {
    for (auto& [k, f] : fonts_) {
      if (f) TTF_CloseFont(f);
    }
    TTF_Quit();
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // Width of one line in the label's own units (font and box scale together).
  float Width(const Text& t) {
    TTF_Font* f = Font(static_cast<int>(std::lround(t.fontSize)), t.bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, t.text.c_str(), &w, &h) != 0) return -1;
    return static_cast<float>(w);
  }
  bool FitsOneLine(const Text& t) {
    const float w = Width(t);
    return w >= 0 && w <= t.transform().rect().width;
  }

 private:
  TTF_Font* Font(int px, bool bold) {
    auto [it, added] = fonts_.try_emplace({px, bold}, nullptr);
    if (added) it->second = TTF_OpenFont(SdlDrawer::FindFont(bold).c_str(), px);
    return it->second;
  }
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// The colour an image shows at its centre: its sprite's pixel there, tinted.
inline Color ShownColor(const SpriteAtlas& sprites, const Image& i) {
  const SpriteFrame* f = sprites.Find(i.sprite.empty() ? SpriteAtlas::kPlainBox : i.sprite);
  Color c = i.color;
  if (f && f->picture.width > 0 && f->picture.height > 0) {
    const Pixmap& p = f->picture;
    const uint32_t px = p.pixels[static_cast<size_t>((p.height / 2) * p.width + p.width / 2)];
    c.r *= static_cast<float>(px & 0xff) / 255.0f;
    c.g *= static_cast<float>((px >> 8) & 0xff) / 255.0f;
    c.b *= static_cast<float>((px >> 16) & 0xff) / 255.0f;
  }
  return c;
}

// The WCAG contrast ratio of two opaque colours, 1 to 21.
inline float Contrast(Color a, Color b) {
  auto lum = [](Color c) {
    auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
  };
  const float la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The last image drawn before `label` (in the tree's drawing order, under
// `root`) whose rectangle holds the label's centre: the panel it stands on.
inline const Image* ImageBehind(const GameObject& root, const GameObject& label) {
  const Vec2 at = label.transform().WorldRect().center();
  const Image* behind = nullptr;
  bool reached = false;
  auto walk = [&](auto& self, const GameObject& o) -> void {
    if (reached || !o.activeInHierarchy()) return;
    if (&o == &label) {
      reached = true;
      return;
    }
    if (const Image* i = o.GetComponent<Image>()) {
      if (i->enabled() && o.transform().WorldRect().Contains(at)) behind = i;
    }
    for (const auto& c : o.children()) self(self, *c);
  };
  walk(walk, root);
  return behind;
}

}  // namespace cove::testing
