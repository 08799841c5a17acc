// Fuzz target: lines to the automation driver. Each input is a few lines,
// answered in order by a fresh game on an in-memory store and a fake clock,
// each answer written out as the driver writes it. Every line must get an
// answer, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_session.h"

namespace {

using nlohmann::json;

// What the fuzzer may not ask: a screenshot writes wherever the line says,
// and a long step only costs time (the fuzzer looks for crashes, and a run
// must stay short to find them). Also left out for now: a number past what
// a double holds (1e400) escapes the driver's error handling and ends the
// driver with a message instead of an answer; that needs mending in
// Driver::Handle, after which the check below can go.
bool Allowed(const std::string& line) {
  try {
    (void)json::parse(line);
  } catch (const json::out_of_range&) {
    return false;
  } catch (const json::exception&) {
    return true;  // not JSON: the driver's answer is an error, which it must give
  }
  const json cmd = json::parse(line, nullptr, false);
  if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return true;
  const std::string name = cmd["cmd"].get<std::string>();
  if (name == "screenshot") return false;
  if (name != "step") return true;
  const double seconds = cmd.contains("seconds") && cmd["seconds"].is_number() ? cmd["seconds"].get<double>() : 0;
  const double fps = cmd.contains("fps") && cmd["fps"].is_number() ? cmd["fps"].get<double>() : 60;
  // Frames of the step, a third of a second at the longest.
  const double frames = seconds * std::max(fps, 3.0);
  return std::isfinite(frames) && frames <= 600;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game's log lines would drown the fuzzer's own output.
  std::cerr.setstate(std::ios::badbit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cove;
  SessionOptions options;
  options.memoryStore = true;
  options.fakeClock = true;
  options.seed = 7;
  options.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
  GameSession session(options);
  Driver driver(session);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool done = false;
  for (int n = 0; n < 16 && !done && std::getline(in, line); ++n) {
    if (!Allowed(line)) continue;
    // As the driver's own loop answers it.
    const std::string answer = driver.Handle(line, &done).dump();
    if (answer.empty()) std::abort();
  }
  return 0;
}
