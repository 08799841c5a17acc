// Reading the command line: flags, their values and the modes they make.
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/local_clock.h"

namespace cove {

// Turns the program's arguments into one filled CommandLine, or throws CommandLineError with a
// message for the player. One pass from left to right stores the plain options at once and sets
// aside those that depend on each other: the player's name, the report overrides, the ship taps
// and the sessions per day. After the pass these are applied in a fixed order, the profile first
// and the single flags over it. Then the combinations are checked, and last come the settings that
// follow from the mode, such as the fake clock and the store in memory.
const char* const kUsage =
    "usage: corsair-cove [--data-dir DIR] [--fps]\n"
    "       corsair-cove --headless [--minutes N] [--seed S] [--screenshot FILE] [--data-dir DIR | --memory]\n"
    "       corsair-cove --report FILE [--hours N] [--player active|casual|idle] [--taps-per-second N]\n"
    "                    [--ship-taps on|off] [--play-minutes N] [--away-minutes N | --sessions-per-day N]\n"
    "                    [--sample-minutes N] [--seeds N] [--voyages N]\n"
    "                    [--compare A.json B.json]\n"
    "                    [--seed S] [--clock \"MM/DD/YYYY HH:MM:SS\"] [--screenshot FILE]\n"
    "                    [--data-dir DIR | --memory]\n"
    "       corsair-cove --drive [--data-dir DIR | --memory] [--seed S] [--clock \"MM/DD/YYYY HH:MM:SS\"]\n"
    "       (any mode: --scene FILE)\n";

namespace {

[[noreturn]] void Usage(const std::string& message) { throw CommandLineError(message, true); }
[[noreturn]] void Conflict(const std::string& message) { throw CommandLineError(message, false); }

// The value as the player typed it, quoted, so that an empty one shows too.
std::string Given(const std::string& value) { return " (not \"" + value + "\")"; }

}  // namespace

// The whole text must be consumed, so "5x" fails because ptr stops short of end, and an empty text
// fails through ec. Both limits are allowed values. from_chars skips no spaces and takes no
// leading plus sign.
double ParseNumber(const std::string& flag, const std::string& value, double min, double max) {
  double v = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, v);
  // Written so that NaN fails the range too.
  if (ec != std::errc() || ptr != end || !(v >= min && v <= max)) {
    char range[64];
    std::snprintf(range, sizeof range, " needs a number from %g to %g", min, max);
    Usage(flag + range + Given(value));
  }
  return v;
}

// The largest value, 18446744073709551615, is accepted; one more makes from_chars report out of
// range, which is refused here instead of being cut to fit.
uint64_t ParseWholeNumber(const std::string& flag, const std::string& value) {
  uint64_t v = 0;
  const char* end = value.data() + value.size();
  // from_chars takes no sign, no spaces and no base prefix: "-1" cannot wrap round.
  const auto [ptr, ec] = std::from_chars(value.data(), end, v);
  if (ec != std::errc() || ptr != end) {
    Usage(flag + " needs a whole number from 0 to " +
          std::to_string(std::numeric_limits<uint64_t>::max()) + Given(value));
  }
  return v;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  bool minutesGiven = false;
  std::string reportFlag;  // the first report-only flag given, for the error without --report
  // The player's flags apply over its profile, whatever their order.
  std::string player = "active";
  // Values stay as text until the profile is set after the loop. A bad one is therefore reported
  // only then, and "--taps-per-second x --help" still shows the help.
  std::vector<std::pair<std::string, std::string>> overrides;
  std::string shipTaps;
  // Zero stands for "not given"; the lower limit of 0.01 on the flag keeps a given value apart
  // from it.
  double sessionsPerDay = 0;
  auto reportOnly = [&](const std::string& flag) {
    if (reportFlag.empty()) reportFlag = flag;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it again as a flag, and args[i] is the
    // value afterwards. The next argument is taken whatever it looks like, so a negative number
    // reaches its parser. The reference a still names the flag.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= args.size()) Usage(a + " needs " + what);
      return args[++i];
    };
    if (a == "--headless") c.headlessMode = true;
    else if (a == "--drive") c.driveMode = true;
    else if (a == "--memory") c.session.memoryStore = true;
    else if (a == "--fps") c.window.showFps = true;
    else if (a == "--data-dir") {
      // An empty folder would mean the player's own save: never by accident.
      c.session.dataDir = value("a folder");
      if (c.session.dataDir.empty()) Usage("--data-dir needs a folder (not \"\")");
    } else if (a == "--scene") {
      c.session.sceneFile = value("a file");
      if (c.session.sceneFile.empty()) Usage("--scene needs a file (not \"\")");
    }
    else if (a == "--screenshot") {
      c.headless.screenshot = value("a file");
      if (c.headless.screenshot.empty()) Usage("--screenshot needs a file");
    } else if (a == "--report") {
      c.report.file = value("a file");
      if (c.report.file.empty()) Usage("--report needs a file");
    } else if (IsReportFlag(a)) {
      overrides.emplace_back(a, value("a number"));
      reportOnly(a);
    } else if (a == "--player") {
      player = value(ProfileNames());
      // An unknown name has to stop here, because the result of ProfileNamed is dereferenced
      // without a test after the loop.
      if (!ProfileNamed(player)) Usage(std::string("--player needs one of ") + ProfileNames() + Given(player));
      reportOnly(a);
    } else if (a == "--taps-per-second") {
      overrides.emplace_back(a, value("a number"));
      reportOnly(a);
    } else if (a == "--ship-taps") {
      shipTaps = value("on or off");
      if (shipTaps != "on" && shipTaps != "off") Usage("--ship-taps needs on or off" + Given(shipTaps));
      reportOnly(a);
    } else if (a == "--sessions-per-day") {
      sessionsPerDay = ParseNumber(a, value("a number"), 0.01, 1440);
      reportOnly(a);
    } else if (a == "--seeds") {
      c.report.seeds = static_cast<int>(ParseNumber(a, value("a number"), 1, 256));
      // The cast drops the fraction, so the text is parsed again and compared: "2.5" became 2,
      // which differs from 2.5 and is refused. The range check comes before the cast, so the
      // number fits an int.
      if (c.report.seeds != ParseNumber(a, args[i], 1, 256)) Usage("--seeds needs a whole number" + Given(args[i]));
      reportOnly(a);
    } else if (a == "--voyages") {
      c.report.voyages = static_cast<int>(ParseNumber(a, value("a number"), 1, 100));
      if (c.report.voyages != ParseNumber(a, args[i], 1, 100)) Usage("--voyages needs a whole number" + Given(args[i]));
      reportOnly(a);
    } else if (a == "--compare") {
      c.compareA = value("two scene files");
      c.compareB = value("two scene files");
      if (c.compareA.empty() || c.compareB.empty()) Usage("--compare needs two scene files");
      reportOnly(a);
    } else if (a == "--minutes") {
      c.headless.minutes = ParseNumber(a, value("a number"), 0, 100000);
      minutesGiven = true;
    } else if (a == "--seed") {
      c.session.seed = ParseWholeNumber(a, value("a number"));
      // Kept apart from the number itself, since any seed, 0 included, is a valid one to give.
      c.seeded = true;
    } else if (a == "--clock") {
      auto t = ParseTimestamp(value("a time"));
      if (!t) Usage("--clock needs a time as \"MM/DD/YYYY HH:MM:SS\"");
      c.session.clockStart = *t;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
      // Leaves at once: later arguments are not read and no combination is checked, but an error
      // in an earlier argument has already been thrown.
      return c;
    } else {
      Usage("unknown option " + a);
    }
  }
  // Has to run before the overrides, or the profile would replace what the player's own flags set.
  SetPlayer(c.report, *ProfileNamed(player));
  bool awayGiven = false;
  for (const auto& [flag, v] : overrides) {
    if (flag == "--taps-per-second") {
      c.report.player.tapsPerSecond = ParseNumber(flag, v, 0, 20);
      continue;
    }
    // ParseReportFlag reports a bad value as std::invalid_argument; it becomes a CommandLineError
    // here, so callers have one type to catch for bad input.
    try {
      ParseReportFlag(c.report, flag, v);
    } catch (const std::invalid_argument& e) {
      Usage(e.what());
    }
    awayGiven = awayGiven || flag == "--away-minutes";
  }
  if (!shipTaps.empty()) c.report.player.shipTaps = shipTaps == "on";
  if (sessionsPerDay > 0) {
    if (awayGiven) Conflict("--sessions-per-day and --away-minutes both say how long the player is away; give one");
    // The day's 1440 minutes are shared out and the play time taken off: 4 sessions of 10 minutes
    // give 1440 / 4 - 10 = 350 minutes away. This needs the final playMinutes, so it comes after
    // the overrides. A result of exactly 0 is accepted, while 96 sessions of 20 minutes give -5
    // and are refused.
    c.report.awayMinutes = 1440 / sessionsPerDay - c.report.playMinutes;
    if (c.report.awayMinutes < 0) {
      Conflict("sessions of " + std::to_string(c.report.playMinutes) + " minutes do not fit that many times a day");
    }
  }
  // The player carries its own copy of both times; they are copied only now, when neither changes
  // any more.
  c.report.player.sessionMinutes = c.report.playMinutes;
  c.report.player.awayMinutes = c.report.awayMinutes;
  c.reportMode = !c.report.file.empty();
  if (c.reportMode && (c.report.seeds > 1 || c.compare()) && !c.headless.screenshot.empty()) {
    Conflict("--screenshot takes the last frame of one run; with --seeds or --compare there are many");
  }
  if (c.reportMode && (c.report.seeds > 1 || c.compare()) && !c.session.dataDir.empty()) {
    Conflict("--seeds and --compare play on saves of their own in memory; --data-dir has no place there");
  }
  if (c.compare() && !c.session.sceneFile.empty()) Conflict("--compare names both scene files; --scene has no place there");
  if (!c.reportMode && !reportFlag.empty()) Conflict(reportFlag + " belongs to --report FILE");
  // Checked before a report switches headlessMode on; otherwise the next check would blame
  // --headless, which the player never typed.
  if (c.reportMode && c.driveMode) Conflict("--report and --drive are two different programs; pick one");
  if (c.reportMode && minutesGiven) Conflict("--report plays --hours, not --minutes");
  // A report is a headless run.
  if (c.reportMode) c.headlessMode = true;
  if (c.headlessMode && c.driveMode) {
    Conflict("--headless and --drive are two different programs; pick one");
  }
  if (c.session.memoryStore && !c.session.dataDir.empty()) {
    Conflict("--memory and --data-dir exclude each other");
  }
  // Depends on headlessMode already being set for a report, so that reports get the fake clock
  // too. Only the window mode runs without it.
  c.session.fakeClock = c.headlessMode || c.driveMode;
  // The bot plays on a save of its own unless it is given a folder.
  if (c.headlessMode && c.session.dataDir.empty()) c.session.memoryStore = true;
  return c;
}

}  // namespace cove
