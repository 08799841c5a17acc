// SDL window, input and the real-time frame loop.
#include "app/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/game_session.h"
#include "app/mixer_output.h"
#include "app/save_warning.h"
#include "core/game_sounds.h"
#include "render/draw_list.h"
#include "render/sdl_drawer.h"

namespace cove {

namespace {

// The speakers, with every sound rendered from its description. Without an
// audio device the game plays silent and says so once.
std::unique_ptr<MixerOutput> OpenSpeakers() {
  // All sounds are rendered to samples before the device is opened, so this work is done even when
  // the game then plays silent.
  std::vector<SoundClip> effects;
  for (const NamedSound& e : GameSounds::Effects()) effects.push_back({e.name, Render(e.sound)});
  std::vector<SoundClip> tracks{{GameSounds::kSeaMusic, Render(GameSounds::SeaMusic())}};
  std::string why;
  std::unique_ptr<MixerOutput> out = MixerOutput::Open(effects, tracks, &why);
  if (!out) std::cerr << "no sound: " << why << '\n';
  return out;
}

// Hands the speakers to the sound service for as long as the window plays.
struct Speakers {
  RecordingSound& sound;
  std::unique_ptr<MixerOutput> out = OpenSpeakers();
  explicit Speakers(RecordingSound& s) : sound(s) {
    if (out) sound.SetOutput(out.get());
  }
  // The service is detached first: members are destroyed after this body runs, so it never holds a
  // pointer to a mixer that is already gone.
  ~Speakers() { sound.SetOutput(nullptr); }
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;
};

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const SpriteAtlas& sprites, std::string* why, bool vsync) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing: a window
  // there would play unseen, so it counts as no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  // The null check has to come first, since building a std::string from a null pointer is
  // undefined.
  if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") {
    if (why) *why = std::string("no display (SDL video driver \"") + (driver ? driver : "none") + "\")";
    SDL_Quit();
    return nullptr;
  }
  // RunWindow handles finger events itself. If SDL also made mouse events out of touches, each
  // touch would reach the scene twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // From here on every early exit leaves cleanup to the destructor, which copes with a window or
  // renderer that was never made. That is why the failures below don't call SDL_Quit as the one
  // above does.
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->window_ = SDL_CreateWindow("Corsair Cove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 974,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    if (why) *why = SDL_GetError();
    return nullptr;  // the destructor quits SDL
  }
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
  // Falls back to software rendering when no accelerated renderer can be made; this one is created
  // without the vsync flag.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  w->drawer_ = std::make_unique<SdlDrawer>(w->renderer_, sprites);  // throws without a usable font
  return w;
}

GameWindow::~GameWindow() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

double GameWindow::Frame(GameSession& session, double dt) {
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  session.Step(dt);
  int w = 0, h = 0;
  // Asked anew each frame, so a resize, or a move to a display of another pixel density, takes
  // effect with the next frame.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  drawer_->Draw(WindowDrawList(session), w, h);
  double work = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  SDL_RenderPresent(renderer_);
  return work;
}

Vec2 GameWindow::ToWorld(int px, int py) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // On a high-density display the output has more pixels than the window has points. With a window
  // 450 points wide and an output of 900 pixels, sx is 2 and a pointer at x = 100 becomes pixel
  // 200. A window size of zero gives a factor of 1 instead of a division by zero.
  float sx = ww ? static_cast<float>(w) / ww : 1, sy = wh ? static_cast<float>(h) / wh : 1;
  return drawer_->ToWorld({px * sx, py * sy}, w, h);
}

bool RunWindow(GameSession& session, const WindowOptions& options, std::string* why) {
  std::unique_ptr<GameWindow> game = GameWindow::Open(session.sprites(), why);
  if (!game) return false;
  // Closed before the window, which quits SDL.
  Speakers speakers(session.sound());
  SDL_Window* window = game->window();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool running = true, minimised = false;
  std::vector<double> frameTimes;
  while (running) {
    SDL_Event e;
    // The whole queue is drained before the frame is stepped, so the frame sees all input that has
    // arrived. Events queued behind a quit are still delivered, but no further frame is run after
    // it.
    while (SDL_PollEvent(&e)) {
      Scene& scene = session.scene();
      switch (e.type) {
        case SDL_QUIT:
          scene.NotifyQuit();
          running = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) scene.NotifyFocus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) scene.NotifyFocus(false);
          // The flag pairs each pause with one resume. SDL also reports RESTORED when a maximised
          // window returns to its normal size, and that must not send a resume without a pause
          // before it.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
            minimised = true;
            scene.NotifyPause(true);
          }
          if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
            minimised = false;
            scene.NotifyPause(false);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) scene.PointerDown(game->ToWorld(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          // Motion counts only while the left button is held, so hovering never reaches the scene
          // as a drag.
          if (e.motion.state & SDL_BUTTON_LMASK) scene.PointerMove(game->ToWorld(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) scene.PointerUp(game->ToWorld(e.button.x, e.button.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window, &ww, &wh);
          // Finger positions are fractions of the window, while ToWorld expects window points: x =
          // 0.5 in a window 450 points wide gives 225.
          Vec2 p = game->ToWorld(static_cast<int>(e.tfinger.x * ww), static_cast<int>(e.tfinger.y * wh));
          if (e.type == SDL_FINGERDOWN) scene.PointerDown(p);
          if (e.type == SDL_FINGERMOTION) scene.PointerMove(p);
          if (e.type == SDL_FINGERUP) scene.PointerUp(p);
          break;
        }
        default:
          break;
      }
    }
    if (!running) break;
    auto now = Clock::now();
    // Time since the previous pass, including its wait in present and any sleep below, so the
    // session keeps pace with the real clock.
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    double work = game->Frame(session, dt);
    if (options.showFps) {
      frameTimes.push_back(work);
      // Reports once per 120 frames and starts over. Average and worst cover the step and draw
      // times of the whole batch, but the fps figure comes from the latest dt alone: 0.02 s prints
      // 50 fps.
      if (frameTimes.size() == 120) {
        double sum = 0, worst = 0;
        for (double f : frameTimes) {
          sum += f;
          worst = std::max(worst, f);
        }
        std::printf("frame: %.2f ms average (step, build, draw), %.2f ms worst, %.0f fps\n",
                    sum / frameTimes.size(), worst, dt > 0 ? 1.0 / dt : 0.0);
        // Without the flush, output sent to a pipe or file would sit in the buffer instead of
        // appearing as it is measured.
        std::fflush(stdout);
        frameTimes.clear();
      }
    }
    // Frames go on while minimised, but presenting may no longer wait for the display then. The
    // sleep holds the loop to at most about 20 passes a second instead of letting it spin.
    if (minimised) SDL_Delay(50);
  }
  return true;
}

}  // namespace cove
