// The window's frame time: the game's own window on a real display (run.sh
// starts Xvfb where there is none), one full frame of a mid-game session (see
// mid_game.h): step, draw list, draw and present. Without vsync the figure is
// the frame's work, presenting included; with vsync (as the game runs) it is
// the display's pace. "work_ms" is step and draw alone. Skips with a message
// when no display opens (the window refuses SDL's offscreen and dummy drivers).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/window_app.h"
#include "mid_game.h"

namespace cove {
namespace {

void BM_WindowFrame(benchmark::State& state) {
  const bool vsync = state.range(0) != 0;
  GameSession session(bench::BenchOptions());
  bench::MidGame(session);
  std::string why;
  std::unique_ptr<GameWindow> window = GameWindow::Open(session.sprites(), &why, vsync);
  if (!window) {
    state.SkipWithError(("no display: " + why).c_str());
    for (auto _ : state) {
    }
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(window->window()), &info);
  const std::string driver = SDL_GetCurrentVideoDriver();
  state.SetLabel(driver + ", " + (info.name ? info.name : "?") + " renderer");
  // The first frames make the sprite and text textures: not a frame at rest.
  for (int i = 0; i < 60; ++i) window->Frame(session, bench::kFrame);
  double work = 0;
  for (auto _ : state) work += window->Frame(session, bench::kFrame);
  state.counters["work_ms"] = work / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowFrame)->ArgName("vsync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
