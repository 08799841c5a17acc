// Text measuring with SDL2_ttf.
#include "render/text_metrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "render/sdl_drawer.h"

namespace cove {

// Measures text with SDL2_ttf fonts opened on demand. Width, LineSkip and Ascent get their font
// from FontAt, which keeps one per size and weight until the destructor closes them. The inherited
// Wrap calls back into Width, so Measure breaks lines by the same widths it reports.
TextMetrics::TextMetrics() {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  fontPath_ = SdlDrawer::FindFont(false);
  boldPath_ = SdlDrawer::FindFont(true);
  if (fontPath_.empty()) throw std::runtime_error("no font found: install fonts-dejavu-core (scripts/install-deps.sh does)");
}

TextMetrics::~TextMetrics() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextMetrics::FontAt(int px, bool bold) {
  // Clamped before the key is made, so sizes 2 and 6 share one font.
  px = std::clamp(px, 6, 400);
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Without a bold font file, bold text uses the regular one, cached under its own key.
  const std::string& path = bold && !boldPath_.empty() ? boldPath_ : fontPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
  // Stored only after a successful open, so the map never holds null.
  fonts_[key] = f;
  return f;
}

float TextMetrics::Width(const std::string& line, int px, bool bold) {
  int w = 0, h = 0;
  if (line.empty() || TTF_SizeUTF8(FontAt(px, bold), line.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextMetrics::LineSkip(int px, bool bold) { return static_cast<float>(TTF_FontLineSkip(FontAt(px, bold))); }

float TextMetrics::Ascent(int px, bool bold) { return static_cast<float>(TTF_FontAscent(FontAt(px, bold))); }

float TextMetrics::LineHeight(float fontSize, bool bold) {
  return LineSkip(static_cast<int>(std::lround(fontSize)), bold);
}

TextMetrics::Extent TextMetrics::Measure(const std::string& text, float fontSize, bool bold, float wrapWidth) {
  Extent e;
  if (text.empty()) return e;
  // The drawer's own layout, so the count of lines is the one shown.
  const int px = static_cast<int>(std::lround(fontSize));
  for (const std::string& line : Wrap(text, px, bold, wrapWidth)) {
    e.width = std::max(e.width, Width(line, px, bold));
    ++e.lines;
  }
  // The widest line sets the width, while height is lines times skip: 3 lines at 20 give 60.
  e.height = static_cast<float>(e.lines) * LineHeight(fontSize, bold);
  return e;
}

}  // namespace cove
