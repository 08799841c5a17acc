// Corsair Cove: the window game, the headless run and the automation driver.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/driver.h"
#include "app/game_session.h"
#include "app/headless.h"
#include "app/screenshot.h"
#include "app/window_app.h"

namespace {

const char* kUsage =
    "usage: corsair-cove [--data-dir DIR] [--fps]\n"
    "       corsair-cove --headless [--minutes N] [--seed S] [--screenshot FILE] [--data-dir DIR | --memory]\n"
    "       corsair-cove --report FILE [--hours N] [--play-minutes N] [--away-minutes N] [--sample-minutes N]\n"
    "                    [--seed S] [--screenshot FILE] [--data-dir DIR | --memory]\n"
    "       corsair-cove --drive [--data-dir DIR | --memory] [--seed S] [--clock \"MM/DD/YYYY HH:MM:SS\"]\n"
    "       (any mode: --scene FILE)\n";

int Fail(const std::string& message) {
  std::cerr << "corsair-cove: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cove;
  std::vector<std::string> args(argv + 1, argv + argc);
  SessionOptions session;
  HeadlessOptions headless;
  WindowOptions window;
  ReportOptions report;
  bool headlessMode = false, driveMode = false, seeded = false, minutesGiven = false;
  std::string reportFlag;  // the first report-only flag given, for the error without --report
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= args.size()) throw std::runtime_error(a + " needs " + what);
      return args[++i];
    };
    try {
      if (a == "--headless") headlessMode = true;
      else if (a == "--drive") driveMode = true;
      else if (a == "--memory") session.memoryStore = true;
      else if (a == "--fps") window.showFps = true;
      else if (a == "--data-dir") session.dataDir = value("a folder");
      else if (a == "--scene") session.sceneFile = value("a file");
      else if (a == "--screenshot") headless.screenshot = value("a file");
      else if (a == "--report") {
        report.file = value("a file");
        if (report.file.empty()) throw std::runtime_error("--report needs a file");
      } else if (IsReportFlag(a)) {
        ParseReportFlag(report, a, value("a number"));
        if (reportFlag.empty()) reportFlag = a;
      }
      else if (a == "--minutes") {
        std::string v = value("a number");
        size_t used = 0;
        headless.minutes = std::stod(v, &used);
        if (used != v.size() || !(headless.minutes >= 0) || headless.minutes > 100000) {
          throw std::runtime_error("--minutes needs a number from 0 to 100000");
        }
        minutesGiven = true;
      } else if (a == "--seed") {
        std::string v = value("a number");
        size_t used = 0;
        session.seed = std::stoull(v, &used);
        if (used != v.size()) throw std::runtime_error("--seed needs a whole number");
        seeded = true;
      } else if (a == "--clock") {
        auto t = ParseTimestamp(value("a time"));
        if (!t) throw std::runtime_error("--clock needs a time as \"MM/DD/YYYY HH:MM:SS\"");
        session.clockStart = *t;
      } else if (a == "--help" || a == "-h") {
        std::cout << kUsage;
        return 0;
      } else {
        throw std::runtime_error("unknown option " + a);
      }
    } catch (const std::exception& e) {
      std::cerr << "corsair-cove: " << e.what() << '\n' << kUsage;
      return 2;
    }
  }
  const bool reportMode = !report.file.empty();
  if (!reportMode && !reportFlag.empty()) return Fail(reportFlag + " belongs to --report FILE");
  if (reportMode && driveMode) return Fail("--report and --drive are two different programs; pick one");
  if (reportMode && minutesGiven) return Fail("--report plays --hours, not --minutes");
  // A report is a headless run.
  if (reportMode) headlessMode = true;
  if (headlessMode && driveMode) return Fail("--headless and --drive are two different programs; pick one");
  if (session.memoryStore && !session.dataDir.empty()) return Fail("--memory and --data-dir exclude each other");
  if (!seeded && !headlessMode && !driveMode) {
    session.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  session.fakeClock = headlessMode || driveMode;
  // The bot plays on a save of its own unless it is given a folder.
  if (headlessMode && session.dataDir.empty()) session.memoryStore = true;

  try {
    GameSession game(session);
    if (driveMode) {
      Driver(game).Run(std::cin, std::cout);
      return 0;
    }
    if (reportMode) {
      if (!RunBalanceReport(game, report, std::cout)) return 1;
      if (headless.screenshot.empty()) return 0;
      std::string error;
      if (!SaveScreenshot(game.scene(), headless.screenshot, &error)) return Fail("screenshot failed: " + error);
      std::cout << "screenshot: " << headless.screenshot << '\n';
      return 0;
    }
    if (headlessMode) return RunHeadless(game, headless, std::cout) ? 0 : 1;
    std::string why;
    if (RunWindow(game, window, &why)) return 0;
    std::cout << "No display could be opened (" << why << "); playing 10 game minutes headless instead.\n";
    // The bot plays on a save of its own, never on the player's.
    SessionOptions botSession = session;
    botSession.memoryStore = true;
    botSession.dataDir.clear();
    botSession.fakeClock = true;
    GameSession bot(botSession);
    headless.minutes = 10;
    if (headless.screenshot.empty()) headless.screenshot = "corsair-cove.png";
    bool ok = RunHeadless(bot, headless, std::cout);
    if (ok) std::cout << "The last frame is in " << headless.screenshot << '\n';
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
