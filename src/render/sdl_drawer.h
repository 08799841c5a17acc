// The SDL backend: draws a draw list with an SDL renderer, the design canvas
// scaled to fit the output and letterboxed. The same code serves the window
// and, on a software surface, headless screenshots.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/draw_list.h"
#include "render/draw_resolver.h"
#include "render/sprite_atlas.h"
#include "render/text_metrics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace cove {

class SdlDrawer {
 public:
  // Throws std::runtime_error when no usable font is found. Sprites come
  // from `atlas`, which must outlive the drawer; a name it lacks is drawn as
  // a plain box. Smooth drawing filters pictures as they scale (the game);
  // without it each pixel shows one texel (tests of where texels land).
  SdlDrawer(SDL_Renderer* renderer, const SpriteAtlas& atlas, bool smooth = true);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  void Draw(const DrawList& list, int outWidth, int outHeight);
  // Window pixels to world (design units, y up) and back.
  Vec2 ToWorld(Vec2 pixel, int outWidth, int outHeight) const;

  static std::string FindFont(bool bold);

 private:
  // A picture at full size and halved again and again, so that a picture
  // drawn small is filtered from one at most twice its size.
  struct SpriteTextures {
    std::vector<SDL_Texture*> levels;
  };
  const SpriteTextures& Textures(const SpriteFrame* frame);
  void DrawQuad(const Piece& p);
  void DrawGlyphs(const Piece& p);
  // Every quad goes to SDL through here, cut to the part that can show on
  // the target: the software renderer makes a surface the size of a turned
  // quad, and one tens of thousands of pixels wide does not fit. Text and
  // sprites, window and screenshot alike.
  void CopyClipped(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double angle, bool flip);

  SDL_Renderer* renderer_;
  bool smooth_;
  TextMetrics metrics_;
  DrawResolver resolver_;
  PieceList pieces_;
  Rect target_;  // the design canvas on the output, in pixels, this frame
  SpriteFrame white_;  // what a plain box is drawn from when the atlas has none
  std::unordered_map<const SpriteFrame*, SpriteTextures> sprites_;
  struct CachedText {
    SDL_Texture* tex;
    int w, h;
    long long lastUsed;
  };
  std::unordered_map<std::string, CachedText> texts_;
  long long frame_ = 0;
};

// Writes an RGBA image as PNG; returns false (with errno-style text) on failure.
bool WritePng(const std::string& path, int width, int height, const void* rgba, std::string* error);

}  // namespace cove
