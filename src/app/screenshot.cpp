// Software rendering of the draw list into a PNG.
#include "app/screenshot.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/screen.h"
#include "render/draw_list.h"
#include "render/sdl_drawer.h"

namespace cove {

std::vector<uint32_t> RenderPixels(const DrawList& list, const SpriteAtlas& sprites, int width, int height,
                                   std::string* error) {
  std::vector<uint32_t> out;
  // On a little-endian machine ABGR8888 lays each pixel out as the bytes R, G, B, A, the order the
  // returned pixels promise.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
    return out;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return out;
  }
  // The drawer can throw, for instance without a usable font. Catching here lets the renderer and
  // surface below be freed on that path too. The drawer lives only inside this block, so it is
  // gone before the renderer it draws with is destroyed.
  try {
    SdlDrawer drawer(renderer, sprites);
    drawer.Draw(list, width, height);
    // SDL may queue drawing commands; presenting runs them, so the surface must not be read before
    // this.
    SDL_RenderPresent(renderer);
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      // A surface row may be padded, with pitch above width * 4, so rows are copied one by one
      // into the tightly packed result.
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row,
                  static_cast<size_t>(width) * 4);
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    out.clear();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

bool SaveScreenshot(const Scene& scene, const SpriteAtlas& sprites, const std::string& path, std::string* error,
                    int width) {
  const int height = static_cast<int>(std::lround(width * Screen::kDesignHeight / Screen::kDesignWidth));
  const std::vector<uint32_t> pixels = RenderPixels(BuildDrawList(scene), sprites, width, height, error);
  // An empty result means failure, and RenderPixels has already filled in the error.
  if (pixels.empty()) return false;
  return WritePng(path, width, height, pixels.data(), error);
}

bool CanWriteScreenshot(const std::string& path, std::string* error) {
  std::error_code ec;
  // Asked before the open, because append mode creates a missing file; only a file this probe
  // created is removed again.
  const bool existed = std::filesystem::exists(path, ec);
  // Appending opens the file as writing it would, without touching what it holds.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

}  // namespace cove
