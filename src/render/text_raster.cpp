// Setting text with SDL2_ttf into plain coverage maps.
#include "render/text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "render/sdl_drawer.h"

namespace cove {

// Turns a line of text into a map of ink coverage. The constructor makes sure SDL_ttf runs and a
// regular font exists; Render takes a font from Font's cache, has the text drawn in white and
// keeps just the alpha. Fonts stay open until the destructor.
TextRaster::TextRaster() {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  fontPath_ = SdlDrawer::FindFont(false);
  boldPath_ = SdlDrawer::FindFont(true);
  if (fontPath_.empty()) throw std::runtime_error("no font found: install fonts-dejavu-core");
}

TextRaster::~TextRaster() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextRaster::Font(int px, bool bold) {
  px = std::clamp(px, 6, 400);
  const auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Without a bold font, bold text is set in the regular one, cached under its own key.
  const std::string& path = bold && !boldPath_.empty() ? boldPath_ : fontPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
  fonts_[key] = f;
  return f;
}

TextImage TextRaster::Render(const std::string& text, int px, bool bold) {
  TextImage out;
  if (text.empty()) return out;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(px, bold), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) throw std::runtime_error(std::string("cannot set the text: ") + TTF_GetError());
  // One known layout, whatever the font renderer hands back.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so a failed conversion does not leak it.
  SDL_FreeSurface(rendered);
  if (!s) throw std::runtime_error(std::string("cannot set the text: ") + SDL_GetError());
  out.width = s->w;
  out.height = s->h;
  out.alpha.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, since a surface may pad them beyond width times 4.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      // RGBA32 means bytes in the order R, G, B, A on any machine, so the fourth one is the alpha.
      out.alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = row[x * 4 + 3];
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace cove
