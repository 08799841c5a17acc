// Corsair Cove: the window game, the headless run and the automation driver.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/game_session.h"
#include "app/headless.h"
#include "app/screenshot.h"
#include "app/window_app.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "corsair-cove: " << message << '\n';
  return 1;
}

// A run that ends with progress the store could not save exits non-zero,
// saying why; the window showed it all along.
int Finish(cove::GameSession& game) {
  const std::string failure = game.prefs().SaveFailure();
  return failure.empty() ? 0 : Fail("progress not saved: " + failure);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cove;
  CommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& e) {
    if (!e.usage) return Fail(e.what());
    std::cerr << "corsair-cove: " << e.what() << '\n' << kUsage;
    return 2;
  }
  if (line.help) {
    std::cout << kUsage;
    return 0;
  }
  SessionOptions& session = line.session;
  HeadlessOptions& headless = line.headless;
  const ReportOptions& report = line.report;
  const bool headlessMode = line.headlessMode, driveMode = line.driveMode, reportMode = line.reportMode;
  if (!line.seeded && !headlessMode && !driveMode) {
    session.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // A picture that cannot be written fails now, not after the run.
  if (!headless.screenshot.empty()) {
    std::string error;
    if (!CanWriteScreenshot(headless.screenshot, &error)) return Fail("--screenshot: " + error);
  }

  try {
    GameSession game(session);
    if (driveMode) {
      Driver(game).Run(std::cin, std::cout);
      return Finish(game);
    }
    if (reportMode) {
      if (!RunBalanceReport(game, report, std::cout, std::cerr)) return 1;
      if (headless.screenshot.empty()) return Finish(game);
      std::string error;
      if (!SaveScreenshot(game.scene(), game.sprites(), headless.screenshot, &error)) return Fail("screenshot failed: " + error);
      std::cout << "screenshot: " << headless.screenshot << '\n';
      return Finish(game);
    }
    if (headlessMode) return RunHeadless(game, headless, std::cout) ? 0 : 1;
    std::string why;
    if (RunWindow(game, line.window, &why)) return Finish(game);
    std::cout << "No display could be opened (" << why << "); playing 10 game minutes headless instead.\n";
    // The bot plays on a save of its own, never on the player's.
    SessionOptions botSession = session;
    botSession.memoryStore = true;
    botSession.dataDir.clear();
    botSession.fakeClock = true;
    GameSession bot(botSession);
    headless.minutes = 10;
    if (headless.screenshot.empty()) {
      headless.screenshot = "corsair-cove.png";
      std::string error;
      if (!CanWriteScreenshot(headless.screenshot, &error)) return Fail(error);
    }
    bool ok = RunHeadless(bot, headless, std::cout);
    if (ok) std::cout << "The last frame is in " << headless.screenshot << '\n';
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
