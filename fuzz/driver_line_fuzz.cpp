// Fuzz target: lines to the automation driver. Each input is a few lines,
// answered in order by a new game on an in-memory store and a fake clock,
// each answer written out as the driver writes it. Every line must get an
// answer, never a crash. One session serves the whole run: an input starts
// on a new game, which the session is again after ResetToANewGame (a scene
// build, not a scene file read), and is still after an input whose lines all
// failed or only read.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_session.h"

namespace {

using nlohmann::json;

// Frames one input may play in all: ten seconds of the game. A long step
// or drag only costs time, and the fuzzer looks for crashes (a run must stay
// short to find them).
constexpr double kFrameBudget = 600;

// The frames a line would play, or a negative number for a line the fuzzer
// may not send: a screenshot writes wherever the line says.
double Cost(const std::string& line) {
  json cmd;
  try {
    cmd = json::parse(line);
  } catch (const json::exception&) {
    return 0;  // not JSON, or a number past a double: the driver must answer with an error
  }
  if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return 0;
  auto number = [&](const char* key, double fallback) {
    return cmd.contains(key) && cmd[key].is_number() ? cmd[key].get<double>() : fallback;
  };
  const std::string name = cmd["cmd"].get<std::string>();
  if (name == "screenshot") return -1;
  // A step's frames are a third of a second at the longest; a drag plays 60 a second.
  double frames = 0;
  if (name == "step") {
    const double seconds = number("seconds", 0), fps = number("fps", 60);
    // Past its limits a step is refused at once, which is worth sending.
    if (seconds > cove::Driver::kMaxStepSeconds || fps > cove::Driver::kMaxStepFps) return 0;
    frames = seconds * std::max(fps, 3.0);
  }
  if (name == "drag") frames = number("seconds", 0.25) * 60;
  return std::isfinite(frames) ? std::max(frames, 0.0) : kFrameBudget + 1;
}

// Whether an answered line may have changed the game: an error changes
// nothing, and these commands only read. ("get" may make a record, which
// writes the keys a new save lacks.)
bool MayChange(const std::string& line, const std::string& answer) {
  const json a = json::parse(answer, nullptr, false);
  if (!a.is_object() || a.value("ok", false) != true) return false;
  const json cmd = json::parse(line, nullptr, false);
  const std::string name = cmd.is_object() && cmd.contains("cmd") && cmd["cmd"].is_string() ? cmd["cmd"].get<std::string>() : "";
  static const char* const kReading[] = {"state", "find", "prefs", "clock", "tree", "haptics", "sounds",
                                         "analytics", "notifications", "log"};
  for (const char* r : kReading) {
    if (name == r) return false;
  }
  return !(name == "ads" && !cmd.contains("rewardedOutcome"));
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
  // A new game for each input would cost a scene build (thousands of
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
  std::string line;
  bool done = false;
  double frames = 0;
  for (int n = 0; n < 16 && !done && std::getline(in, line); ++n) {
    const double cost = Cost(line);
    if (cost < 0 || frames + cost > kFrameBudget) continue;
    frames += cost;
    // As the driver's own loop answers it.
    const std::string answer = driver.Answer(line, &done);
    if (!json::accept(answer)) std::abort();
    changed = changed || MayChange(line, answer);
  }
  return 0;
}
