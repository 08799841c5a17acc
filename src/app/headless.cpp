// The headless run and its progression table.
#include "app/headless.h"

#include <cstdio>
#include <ostream>

#include "app/bot.h"
#include "app/game_session.h"
#include "app/screenshot.h"
#include "core/island.h"
#include "fleet/ship.h"

namespace cove {

namespace {

int CountShips(Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](GameObject& o) {
    if (o.GetComponent<Ship>()) ++n;
  });
  return n;
}

// The widths 6, 5, 10 and 5 line up with the header RunHeadless prints, so change both together.
void Row(std::ostream& out, double minute, Scene& scene) {
  Island& island = Island::Instance(scene);
  char line[128];
  std::snprintf(line, sizeof line, "%6.1f  %5d  %10s  %5d\n", minute, island.Level(),
                island.Money().ToString().c_str(), CountShips(scene));
  out << line;
}

}  // namespace

bool RunHeadless(GameSession& session, const HeadlessOptions& options, std::ostream& out) {
  constexpr double kDt = 1.0 / 60;
  constexpr double kBotEvery = Bot::kRoundSeconds;
  Bot bot;
  out << "minute  level       money  ships\n";
  Row(out, 0, session.scene());
  const double total = options.minutes * 60;
  // The bot first acts right after the first frame; the first row comes at 60 seconds, since
  // minute 0 is already printed.
  double t = 0, nextBot = 0, nextRow = 60;
  while (t + 1e-9 < total) {
    // A step may replace the scene when the game asks for a restart, so session.scene() is fetched
    // afresh after it.
    session.Step(kDt);
    t += kDt;
    if (options.bot && t >= nextBot) {
      bot.Act(session.scene());
      nextBot += kBotEvery;
    }
    // Summed sixtieths can land just under a whole minute. The loop's own tolerance is used here,
    // so a 10-minute run still prints row 10 before it ends.
    if (t + 1e-9 >= nextRow) {
      Row(out, nextRow / 60, session.scene());
      nextRow += 60;
    }
  }
  bool ok = true;
  if (!options.screenshot.empty()) {
    std::string error;
    // Missing sprites throw out of this function instead of returning false.
    if (SaveScreenshot(session.scene(), session.sprites(), options.screenshot, &error)) {
      out << "screenshot: " << options.screenshot << '\n';
    } else {
      out << "screenshot failed: " << error << '\n';
      ok = false;
    }
  }
  // A run whose progress stayed in memory did not do what it was asked.
  if (const std::string failure = session.prefs().SaveFailure(); !failure.empty()) {
    out << "progress not saved: " << failure << '\n';
    ok = false;
  }
  return ok;
}

}  // namespace cove
