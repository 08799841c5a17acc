// Text measuring with SDL2_ttf.
#include "render/text_metrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "render/sdl_drawer.h"

namespace cove {

// Measures text with SDL_ttf, in the fonts that SdlDrawer::FindFont names. The constructor starts
// SDL_ttf if nothing has yet and insists on a regular font, while a missing bold one is tolerated.
// Measure and LineHeight both get their font from Font, which opens each pair of size and weight
// once and keeps it until the destructor.
TextMetrics::TextMetrics() {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  fontPath_ = SdlDrawer::FindFont(false);
  boldPath_ = SdlDrawer::FindFont(true);
  if (fontPath_.empty()) throw std::runtime_error("no font found: install fonts-dejavu-core");
}

TextMetrics::~TextMetrics() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextMetrics::Font(float fontSize, bool bold) {
  // Whole pixel sizes share one font: 17.6 and 18.2 both use 18.
  const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 6, 400);
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = bold && !boldPath_.empty() ? boldPath_ : fontPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
  fonts_[key] = f;
  return f;
}

float TextMetrics::LineHeight(float fontSize, bool bold) {
  return static_cast<float>(TTF_FontLineSkip(Font(fontSize, bold)));
}

TextMetrics::Extent TextMetrics::Measure(const std::string& text, float fontSize, bool bold, float wrapWidth) {
  TTF_Font* f = Font(fontSize, bold);
  Extent e;
  if (text.empty()) return e;
  if (wrapWidth > 0) {
    // The drawer's own wrapping, so the count of lines is the one shown.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!s) return e;
    e.width = static_cast<float>(s->w);
    e.height = static_cast<float>(s->h);
    SDL_FreeSurface(s);
    // The wrapped surface does not tell its line count, so it is worked out from the height, with
    // at least one line.
    e.lines = std::max(1, static_cast<int>(std::lround(e.height / LineHeight(fontSize, bold))));
    return e;
  }
  size_t start = 0;
  // The <= lets a closing line break count as an empty last line: "a\n" gives two lines. Without a
  // further break, end is the text's size and start moves past it, which ends the loop.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    e.width = std::max(e.width, static_cast<float>(w));
    ++e.lines;
    start = end + 1;
  }
  e.height = static_cast<float>(e.lines) * LineHeight(fontSize, bold);
  return e;
}

}  // namespace cove
