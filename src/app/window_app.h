// The window game: a resizable portrait window showing the design canvas.
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace cove {

class GameSession;
class SdlDrawer;
class SpriteAtlas;

struct WindowOptions {
  bool showFps = false;  // print the window's own frame time
};

// Runs until the window closes. Returns false (with the reason) when no
// window can be opened, e.g. without a display.
bool RunWindow(GameSession& session, const WindowOptions& options, std::string* why);

// The game's window, renderer and drawer, opened as the game opens them.
// RunWindow plays in one; the frame-time benchmark draws single frames.
class GameWindow {
 public:
  // Null, with the reason, when no window can be opened; throws
  // std::runtime_error when no usable font is found. Without vsync a frame
  // is presented at once, which is what measuring a frame needs. The
  // sprites must outlive the window.
  static std::unique_ptr<GameWindow> Open(const SpriteAtlas& sprites, std::string* why, bool vsync = true);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Steps the session by dt, draws it and presents it. Returns the step and
  // draw time in milliseconds: presenting may wait for the display.
  double Frame(GameSession& session, double dt);
  // A pointer position in window points, in world units.
  Vec2 ToWorld(int x, int y) const;
  SDL_Window* window() const { return window_; }

 private:
  GameWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace cove
