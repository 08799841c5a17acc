// The program's command line: which mode to run and with what options.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/game_session.h"
#include "app/headless.h"
#include "app/window_app.h"

namespace cove {

// A command line the program cannot run. `usage` is set when a flag is
// unknown or its value unreadable (the usage text helps then); flags that do
// not go together leave it unset.
class CommandLineError : public std::runtime_error {
 public:
  CommandLineError(const std::string& message, bool usage)
      : std::runtime_error(message), usage(usage) {}
  bool usage;
};

struct CommandLine {
  SessionOptions session;
  HeadlessOptions headless;
  WindowOptions window;
  ReportOptions report;
  bool headlessMode = false;  // also set for a report, which is a headless run
  bool driveMode = false;
  bool reportMode = false;
  bool help = false;
  bool seeded = false;  // --seed was given
  std::string compareA, compareB;  // --compare A.json B.json
  bool compare() const { return !compareA.empty(); }
};

extern const char* const kUsage;

// Reads the arguments after the program's name; throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A number flag's value: the whole text must be a number from min to max.
// Throws CommandLineError naming the flag otherwise.
double ParseNumber(const std::string& flag, const std::string& value, double min, double max);
// The same for a whole number of 0 or more.
uint64_t ParseWholeNumber(const std::string& flag, const std::string& value);

}  // namespace cove
