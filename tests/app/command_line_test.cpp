// The command line: number flags that name themselves when their value is
// wrong, flags that do not go together, and a picture path checked before a run.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/screenshot.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

namespace fs = std::filesystem;

// The error a command line gives, or "" when it is accepted.
struct Outcome {
  // Empty only when the line was accepted, so tests read a non-empty message as the sign of a
  // refusal.
  std::string message;
  // Taken from the error as thrown. It is also false for an accepted line, so false alone does not
  // tell a clash from a success.
  bool usage = false;
};

// Turns the parser's throw into a value a loop can compare, and drops the parsed result. Only
// CommandLineError is caught; another exception escapes and fails the test.
Outcome Parse(const std::vector<std::string>& args) {
  try {
    ParseCommandLine(args);
  } catch (const CommandLineError& e) {
    return {e.what(), e.usage};
  }
  return {};
}

TEST(CommandLine, EveryNumberFlagNamesItselfWhenItsValueIsNoNumberInRange) {
  struct Case {
    std::vector<std::string> args;
  };
  // Each row ends with the flag under test and its bad value; what comes before only sets the
  // mode, as --report r.csv does for --hours.
  const Case cases[] = {
      {{"--headless", "--minutes", "abc"}},
      {{"--headless", "--minutes", ""}},
      {{"--headless", "--minutes", "5min"}},
      {{"--headless", "--minutes", "-1"}},
      {{"--headless", "--minutes", "nan"}},
      {{"--headless", "--minutes", "1e400"}},
      {{"--headless", "--minutes", " 5"}},
      {{"--seed", "abc"}},
      {{"--seed", ""}},
      {{"--seed", "-5"}},  // would wrap round to a huge seed
      {{"--seed", "+5"}},
      {{"--seed", "1.5"}},
      {{"--seed", "0x10"}},
      {{"--seed", "18446744073709551616"}},  // one past the largest
      {{"--report", "r.csv", "--hours", "abc"}},
      {{"--report", "r.csv", "--play-minutes", "x"}},
      {{"--report", "r.csv", "--away-minutes", "-1"}},
      {{"--report", "r.csv", "--sample-minutes", "1e400"}},
      {{"--report", "r.csv", "--voyages", "0"}},
      {{"--report", "r.csv", "--voyages", "1.5"}},
      {{"--report", "r.csv", "--voyages", "101"}},
  };
  for (const Case& c : cases) {
    // Next to last by the table's layout: {"--report", "r.csv", "--hours", "abc"} gives "--hours".
    // A row of fewer than two arguments would index out of bounds.
    const std::string flag = c.args[c.args.size() - 2];
    SCOPED_TRACE(flag + " \"" + c.args.back() + "\"");
    const Outcome out = Parse(c.args);
    EXPECT_TRUE(out.usage);
    // rfind from position 0 can match only at the start, so the message must open with the flag's
    // name. An accepted line gives "", which fails here.
    EXPECT_EQ(out.message.rfind(flag + " needs a", 0), 0u) << out.message;
  }
}

TEST(CommandLine, GoodValuesAreTaken) {
  // The seed is 2^64 - 1, the largest 64-bit value; the table above refuses the next one up.
  CommandLine c = ParseCommandLine({"--headless", "--minutes", "2.5", "--seed",
                                    "18446744073709551615", "--screenshot", "x.png"});
  EXPECT_TRUE(c.headlessMode);
  EXPECT_EQ(c.headless.minutes, 2.5);
  EXPECT_EQ(c.session.seed, 18446744073709551615u);
  EXPECT_TRUE(c.seeded);
  EXPECT_EQ(c.headless.screenshot, "x.png");
  // The bot plays on a save of its own, on the fake clock.
  EXPECT_TRUE(c.session.memoryStore);
  EXPECT_TRUE(c.session.fakeClock);

  // Zero is a good value for --away-minutes, though --voyages refuses it. Report mode also turns
  // headless mode on without its flag.
  c = ParseCommandLine({"--report", "r.csv", "--hours", "48", "--away-minutes", "0"});
  EXPECT_TRUE(c.reportMode);
  EXPECT_TRUE(c.headlessMode);
  EXPECT_EQ(c.report.hours, 48);
  EXPECT_EQ(c.report.awayMinutes, 0);
  EXPECT_EQ(c.report.voyages, 1);
  EXPECT_EQ(ParseCommandLine({"--report", "r.csv", "--voyages", "3"}).report.voyages, 3);

  c = ParseCommandLine({"--data-dir", "/tmp/d", "--fps"});
  EXPECT_FALSE(c.headlessMode || c.driveMode || c.seeded || c.session.fakeClock);
  EXPECT_TRUE(c.window.showFps);
  EXPECT_EQ(c.session.dataDir, fs::path("/tmp/d"));
}

TEST(CommandLine, MissingValuesAndUnknownFlagsAskForUsageAndClashesDoNot) {
  // The bool is the expected usage value: true for a missing, empty or unknown argument, false for
  // known flags that clash or lack their mode.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"--seed"}, true},
      {{"--screenshot"}, true},
      {{"--screenshot", ""}, true},
      {{"--report", ""}, true},
      {{"--data-dir", ""}, true},  // would be the player's own save
      {{"--scene", ""}, true},     // would be the game's own scene
      {{"--clock", "tomorrow"}, true},
      {{"--fast"}, true},
      {{"--hours", "2"}, false},  // a report flag without --report
      {{"--voyages", "2"}, false},
      {{"--report", "r.csv", "--drive"}, false},
      {{"--report", "r.csv", "--minutes", "5"}, false},
      {{"--headless", "--drive"}, false},
      {{"--memory", "--data-dir", "d"}, false},
  };
  for (const auto& [args, usage] : cases) {
    SCOPED_TRACE(args.front());
    const Outcome out = Parse(args);
    // Without this check a clash the parser wrongly accepted would pass, since its usage is false
    // as well.
    EXPECT_NE(out.message, "");
    EXPECT_EQ(out.usage, usage) << out.message;
  }
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

// Reads bytes unchanged; a file that cannot be opened reads as "".
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotPath, AnUnwritablePlaceIsFoundBeforeTheRunAndNothingIsLeftBehind) {
  testing::TempDir tmp{"cove-shot"};
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // checks run.
  std::ofstream(tmp.path() / "plain-file") << "x";
  std::vector<fs::path> bad = {tmp.path() / "missing" / "x.png",
                               // A folder under a regular file cannot be made even by root.
                               tmp.path() / "plain-file" / "x.png", tmp.path()};
  // Root ignores permission bits, so the locked folder would be writable and this case would fail.
  if (geteuid() != 0) {
    const fs::path locked = tmp.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    bad.push_back(locked / "x.png");
  }
  for (const fs::path& p : bad) {
    std::string error;
    EXPECT_FALSE(CanWriteScreenshot(p.string(), &error)) << p;
    EXPECT_NE(error.find(p.string()), std::string::npos) << error;
  }

  const fs::path fresh = tmp.path() / "fresh.png";
  std::string error;
  EXPECT_TRUE(CanWriteScreenshot(fresh.string(), &error)) << error;
  EXPECT_FALSE(fs::exists(fresh)) << "the check leaves no empty picture behind";

  const fs::path kept = tmp.path() / "kept.png";
  // Opening a file for writing normally truncates it, so the check has to leave existing contents
  // whole.
  std::ofstream(kept) << "an earlier picture";
  EXPECT_TRUE(CanWriteScreenshot(kept.string(), &error)) << error;
  EXPECT_EQ(ReadAll(kept), "an earlier picture");
}

}  // namespace
}  // namespace cove
