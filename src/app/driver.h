// The automation driver: one JSON command per line in, exactly one JSON
// answer per line out. Logs go to standard error.
#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math.h"

#include "app/game_session.h"

namespace cove {

class Driver {
 public:
  explicit Driver(GameSession& session) : session_(session) {}
  // Answers commands until "quit" or the end of the input.
  void Run(std::istream& in, std::ostream& out);
  // One command line to its answer; sets done on "quit".
  nlohmann::json Handle(const std::string& line, bool* done = nullptr);

 private:
  nlohmann::json Dispatch(const nlohmann::json& cmd, bool* done);
  nlohmann::json Get(const std::string& path);
  nlohmann::json Tap(const std::string& path);
  nlohmann::json Drag(Vec2 from, Vec2 to, double seconds);
  nlohmann::json Tree();

  GameSession& session_;
};

// The JSON form of a component's state fields (for "get").
nlohmann::json FieldsJson(const class Component& c);

}  // namespace cove
