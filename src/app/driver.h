// The automation driver: one JSON command per line in, exactly one JSON
// answer per line out. Logs go to standard error.
#pragma once

#include <iosfwd>
#include <map>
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
  // The same answer as the line the driver writes: always valid JSON.
  std::string Answer(const std::string& line, bool* done = nullptr);
  // An answer as the line the driver writes it.
  static std::string AnswerText(const nlohmann::json& answer);

  // A step's limits: a day of scene time, a thousand frames a second.
  static constexpr int kMaxStepSeconds = 86400;
  static constexpr int kMaxStepFps = 1000;

 private:
  using json = nlohmann::json;
  // A command's handler: its line in, its answer out (errors are thrown).
  using Command = json (Driver::*)(const json& cmd);
  // The commands by name.
  static const std::map<std::string, Command>& Commands();

  json Dispatch(const json& cmd, bool* done);

  json Step(const json& cmd);
  json State(const json& cmd);
  json Find(const json& cmd);
  json Get(const json& cmd);
  json Tap(const json& cmd);
  json Drag(const json& cmd);
  json Prefs(const json& cmd);
  json SetPref(const json& cmd);
  json DeletePrefs(const json& cmd);
  json Clock(const json& cmd);
  json AdvanceClock(const json& cmd);
  json App(const json& cmd);
  json Restart(const json& cmd);
  json Tree(const json& cmd);
  json Screenshot(const json& cmd);
  json Haptics(const json& cmd);
  json Sounds(const json& cmd);
  json Analytics(const json& cmd);
  json Notifications(const json& cmd);
  json Ads(const json& cmd);
  json Log(const json& cmd);
  json Quit(const json& cmd);

  json ObjectJson(const std::string& path);
  json TapObject(const std::string& path);
  json DragFinger(Vec2 from, Vec2 to, double seconds);
  json TreeJson(bool fields = false);

  GameSession& session_;
  bool quit_ = false;  // set by "quit" during one command
};

// Whether a finger could press an object now, as the driver's "tap" asks it:
// the object is shown and reacts to the pointer, its centre (as the screen
// shows it) is on the screen, and what takes a press there is the object's
// own handler, not something over it or an open window's shade. The bot asks
// the same question before every press, so it plays only as a player can.
struct PressCheck {
  enum class Refusal { None, Hidden, NoHandler, OffScreen, UnderWindow, Covered };
  Refusal refusal = Refusal::None;
  Vec2 at{};                   // where the finger presses
  GameObject* hit = nullptr;   // what takes a press there, when it is not the object
  bool ok() const { return refusal == Refusal::None; }
};
PressCheck CheckPress(Scene& scene, GameObject& o);
// The refusal as the driver answers it, naming the object by its path.
std::string PressRefusalText(const PressCheck& check, const std::string& path);
// Whether a finger could begin a drag at a point, as the driver's "drag"
// asks it: the point is on the screen and what takes a press there is not an
// open window's shade. `hit` is what takes it (the press, or the drag when
// only a drag is taken there).
PressCheck CheckDragStart(Scene& scene, Vec2 at);
// The refusal of a drag's start, naming the point.
std::string DragRefusalText(const PressCheck& check);
// Presses and releases where the check found, when it found nothing in the
// way; true when it pressed.
bool PressIfAPlayerCould(Scene& scene, GameObject& o);

// The JSON form of a component's state fields (for "get").
nlohmann::json FieldsJson(const class Component& c);

}  // namespace cove
