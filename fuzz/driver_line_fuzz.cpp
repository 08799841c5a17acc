// Fuzz target: lines to the automation driver. Each input is a few lines,
// answered in order by a game on an in-memory store and a fake clock, each
// answer written out as the driver writes it. Every line must get an answer,
// never a crash. One session serves the whole run: an input that changed
// anything is followed by a reset (see LLVMFuzzerTestOneInput).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_session.h"

namespace {

using nlohmann::json;

// What one input may cost in all, in frames of the game: a second at 60
// frames a second, or twenty seconds in the longest frames a step plays (it
// was ten times as much). The driver's parsing, its limits and the frame
// loop are the same at one frame as at six hundred, and long play is the
// bot's and the balance report's to cover; but a few frames after a line
// reach states a single one does not (fewer than this found visibly fewer
// of them), and under the sanitizers a frame costs as much as five short
// lines.
constexpr double kFrameBudget = 60;
// Two commands cost far more than the budget's frames: a restart builds the
// whole scene, and a tree with fields writes it all out. One of each an
// input is enough (a game started on a store the input edited, every
// component described in the state the input left); a second adds little
// the first does not reach.
constexpr const char* kOncePerInput[] = {"restart", "tree"};

// A line as the target reads it before the driver does: its command's name
// (empty for a line that is no command) and what it would cost.
struct Line {
  json cmd;
  std::string name;
  double frames = 0;     // the frames it would play
  bool refused = false;  // a line the fuzzer may not send: a screenshot writes wherever it says
};

Line Read(const std::string& text) {
  Line l;
  // Not JSON, or a number past a double: the driver must answer with an error.
  l.cmd = json::parse(text, nullptr, false);
  if (!l.cmd.is_object() || !l.cmd.contains("cmd") || !l.cmd["cmd"].is_string()) return l;
  l.name = l.cmd["cmd"].get<std::string>();
  l.refused = l.name == "screenshot";
  auto number = [&](const char* key, double fallback) {
    return l.cmd.contains(key) && l.cmd[key].is_number() ? l.cmd[key].get<double>() : fallback;
  };
  // A step's frames are a third of a second at the longest; a drag plays 60
  // a second, and one more as the finger goes down and one as it lifts; a
  // tap plays one.
  double frames = 0;
  if (l.name == "step") {
    const double seconds = number("seconds", 0), fps = number("fps", 60);
    // Past its limits a step is refused at once, which is worth sending.
    if (seconds > cove::Driver::kMaxStepSeconds || fps > cove::Driver::kMaxStepFps) return l;
    frames = seconds * std::max(fps, 3.0);
  }
  if (l.name == "drag") frames = number("seconds", 0.25) * 60 + 2;
  if (l.name == "tap") frames = 1;
  l.frames = std::isfinite(frames) ? std::max(frames, 0.0) : kFrameBudget + 1;
  return l;
}

// Whether an answered line may have changed the game: an error changes
// nothing, and these commands only read. ("get" may make a record, which
// writes the keys a new save lacks.)
bool MayChange(const Line& line, const json& answer) {
  if (!answer.is_object() || answer.value("ok", false) != true) return false;
  static const char* const kReading[] = {"state", "find", "prefs", "clock", "tree", "haptics", "sounds",
                                         "analytics", "notifications", "log"};
  for (const char* r : kReading) {
    if (line.name == r) return false;
  }
  return !(line.name == "ads" && !line.cmd.contains("rewardedOutcome"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game's log lines would drown the fuzzer's own output.
  std::cerr.setstate(std::ios::badbit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cove;
  static GameSession& session = *[] {
    SessionOptions options;
    options.memoryStore = true;
    options.fakeClock = true;
    options.seed = 7;
    options.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
    return std::make_unique<GameSession>(options).release();
  }();
  // A new game for each input would cost a scene build (over a thousand
  // objects); a reset costs next to nothing: the store emptied, the clock
  // and the random numbers back at their start, the scene kept. Any line
  // may do as much (delete_prefs, advance_clock), so the game must bear it.
  // Every kRebuildEvery inputs that changed something, a new game bounds
  // what a long run piles up.
  constexpr int kRebuildEvery = 1000;
  static bool changed = false;
  static int sinceNewGame = 0;
  if (changed && ++sinceNewGame >= kRebuildEvery) {
    session.ResetToANewGame();
    sinceNewGame = 0;
  } else if (changed) {
    session.ResetStoreAndClock();
  }
  changed = false;
  Driver driver(session);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string text;
  bool done = false;
  double frames = 0;
  bool sent[std::size(kOncePerInput)] = {};
  for (int n = 0; n < 16 && !done && std::getline(in, text); ++n) {
    const Line line = Read(text);
    if (line.refused || frames + line.frames > kFrameBudget) continue;
    bool again = false;
    for (size_t i = 0; i < std::size(kOncePerInput); ++i) {
      if (line.name == kOncePerInput[i]) again = std::exchange(sent[i], true);
    }
    if (again) continue;
    frames += line.frames;
    // The answer as the driver's own loop writes it must read back as JSON;
    // checked without building it again (a tree with fields is the scene).
    const json answer = driver.Handle(text, &done);
    if (!json::accept(Driver::AnswerText(answer))) std::abort();
    changed = changed || MayChange(line, answer);
  }
  return 0;
}
