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

bool SaveScreenshot(const Scene& scene, const std::string& path, std::string* error, int width) {
  int height = static_cast<int>(std::lround(width * Screen::kDesignHeight / Screen::kDesignWidth));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  bool ok = false;
  try {
    SdlDrawer drawer(renderer);
    drawer.Draw(BuildDrawList(scene), width, height);
    SDL_RenderPresent(renderer);
    ok = WritePng(path, width, height, surface->pixels, error);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

bool CanWriteScreenshot(const std::string& path, std::string* error) {
  std::error_code ec;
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
