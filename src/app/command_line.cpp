// Reading the command line: flags, their values and the modes they make.
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/local_clock.h"

namespace cove {

const char* const kUsage =
    "usage: corsair-cove [--data-dir DIR] [--fps]\n"
    "       corsair-cove --headless [--minutes N] [--seed S] [--screenshot FILE] [--data-dir DIR | --memory]\n"
    "       corsair-cove --report FILE [--hours N] [--play-minutes N] [--away-minutes N] [--sample-minutes N]\n"
    "                    [--seed S] [--screenshot FILE] [--data-dir DIR | --memory]\n"
    "       corsair-cove --drive [--data-dir DIR | --memory] [--seed S] [--clock \"MM/DD/YYYY HH:MM:SS\"]\n"
    "       (any mode: --scene FILE)\n";

namespace {

[[noreturn]] void Usage(const std::string& message) { throw CommandLineError(message, true); }
[[noreturn]] void Conflict(const std::string& message) { throw CommandLineError(message, false); }

// The value as the player typed it, quoted, so that an empty one shows too.
std::string Given(const std::string& value) { return " (not \"" + value + "\")"; }

}  // namespace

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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      try {
        ParseReportFlag(c.report, a, value("a number"));
      } catch (const std::invalid_argument& e) {
        Usage(e.what());
      }
      if (reportFlag.empty()) reportFlag = a;
    } else if (a == "--minutes") {
      c.headless.minutes = ParseNumber(a, value("a number"), 0, 100000);
      minutesGiven = true;
    } else if (a == "--seed") {
      c.session.seed = ParseWholeNumber(a, value("a number"));
      c.seeded = true;
    } else if (a == "--clock") {
      auto t = ParseTimestamp(value("a time"));
      if (!t) Usage("--clock needs a time as \"MM/DD/YYYY HH:MM:SS\"");
      c.session.clockStart = *t;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
      return c;
    } else {
      Usage("unknown option " + a);
    }
  }
  c.reportMode = !c.report.file.empty();
  if (!c.reportMode && !reportFlag.empty()) Conflict(reportFlag + " belongs to --report FILE");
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
  c.session.fakeClock = c.headlessMode || c.driveMode;
  // The bot plays on a save of its own unless it is given a folder.
  if (c.headlessMode && c.session.dataDir.empty()) c.session.memoryStore = true;
  return c;
}

}  // namespace cove
