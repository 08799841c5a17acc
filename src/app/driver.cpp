// Driver commands.
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>

#include "app/screenshot.h"
#include "core/island.h"
#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/ui.h"

namespace cove {

using nlohmann::json;

namespace {

// Lets another program play the game through lines of JSON: each non-blank line is one command and
// gets one line in answer. Run reads the line, Handle parses it, and Dispatch finds the handler by
// name and calls it. Handlers act on the shared session_ and return an object, to which Handle
// adds "ok"; what they throw becomes an error answer, so a bad command does not end the loop. Taps
// and drags first go through CheckPress or CheckDragStart, which refuse what a finger on the
// screen could not do.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives the same three keys as FieldsJson does for a BigField, so a reader can treat big numbers
// alike wherever they appear.
json Big(const BigDigit& v) {
  return {{"mantissa", v.Mantissa()}, {"exponent", v.Exponent()}, {"text", v.ToString()}};
}

// The result refers into cmd and is valid only as long as cmd is.
const json& Need(const json& cmd, const char* key, json::value_t type) {
  auto it = cmd.find(key);
  if (it == cmd.end()) throw DriverError(std::string("missing \"") + key + "\"");
  // The parser stores 2 and 2.0 as different types. Asking for number_float therefore accepts any
  // number, while every other type must match exactly.
  bool ok = it->type() == type ||
            (type == json::value_t::number_float && it->is_number());
  if (!ok) throw DriverError(std::string("\"") + key + "\" has the wrong type");
  return *it;
}

// A point of the design canvas: [x, y], origin at its centre, y up.
Vec2 Point(const json& cmd, const char* key) {
  // This test has to come first: cmd is const, and operator[] on a const object has no defined
  // result for a missing key.
  if (!cmd.contains(key)) throw DriverError(std::string("missing \"") + key + "\"");
  const json& v = cmd[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    throw DriverError(std::string("\"") + key + "\" must be [x, y]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

double Number(const json& cmd, const char* key) {
  return Need(cmd, key, json::value_t::number_float).get<double>();
}

std::string String(const json& cmd, const char* key) {
  std::string text = Need(cmd, key, json::value_t::string).get<std::string>();
  // A "\u0000" in a name or a path would end it early at the system's door:
  // "shot.png\u0000.txt" would write shot.png.
  if (text.find('\0') != std::string::npos) throw DriverError("\"" + std::string(key) + "\" holds a NUL character");
  return text;
}

}  // namespace

// The component describes itself into Fields, and each value keeps its own JSON type. A component
// that describes nothing gives an empty object, not null, which ObjectJson relies on to leave it
// out.
json FieldsJson(const Component& c) {
  Fields f;
  c.Describe(f);
  json out = json::object();
  for (const auto& [name, value] : f.items()) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Has to be decided at compile time, since the lambda is built for each type in the
          // variant and only a BigField has these members.
          if constexpr (std::is_same_v<T, BigField>) {
            out[name] = {{"mantissa", v.mantissa}, {"exponent", v.exponent}, {"text", v.text}};
          } else {
            out[name] = v;
          }
        },
        value);
  }
  return out;
}

// Ends at the end of the input or after a quit command, whose answer is still written. Blank lines
// get no answer, so a caller should count answers only against lines with content. The flush after
// each answer matters to a caller that waits for it before sending the next command.
void Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool done = false;
  while (!done && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << Answer(line, &done) << '\n' << std::flush;
  }
}

std::string Driver::Answer(const std::string& line, bool* done) { return AnswerText(Handle(line, done)); }

std::string Driver::AnswerText(const json& answer) {
  // Texts from the store or a scene may hold bytes that are not UTF-8; a
  // strict dump would throw and end the driver, so they are replaced.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::Handle(const std::string& line, bool* done) {
  // A line is plain JSON text: a byte-order mark or a NUL byte in it is no
  // part of the protocol, and a NUL would cut a path short where it meets
  // the system.
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
    return {{"ok", false}, {"error", "not a JSON object: the line begins with a byte-order mark"}};
  }
  if (line.find('\0') != std::string::npos) {
    return {{"ok", false}, {"error", "not a JSON object: the line holds a NUL byte"}};
  }
  json cmd;
  try {
    // A number such as 1e999 is valid JSON text but too large for a double, and the parser throws
    // out_of_range for it. That type derives from json::exception, so its handler has to stand
    // first to give the more exact message.
    cmd = json::parse(line);
  } catch (const json::out_of_range&) {
    return {{"ok", false}, {"error", "not a JSON object: a number past what a double holds"}};
  } catch (const json::exception&) {
    return {{"ok", false}, {"error", "not a JSON object"}};
  }
  if (!cmd.is_object()) return {{"ok", false}, {"error", "not a JSON object"}};
  try {
    json answer = Dispatch(cmd, done);
    // Added only once the handler has returned. A handler that throws gets "ok" false, but what it
    // had already changed stays changed.
    answer["ok"] = true;
    return answer;
  } catch (const DriverError& e) {
    return {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    return {{"ok", false}, {"error", e.what()}};
  }
}

const std::map<std::string, Driver::Command>& Driver::Commands() {
  // One entry per command; a new command is one line here and one handler.
  static const std::map<std::string, Command> table = {
      {"step", &Driver::Step},
      {"state", &Driver::State},
      {"find", &Driver::Find},
      {"get", &Driver::Get},
      {"tap", &Driver::Tap},
      {"drag", &Driver::Drag},
      {"prefs", &Driver::Prefs},
      {"set_pref", &Driver::SetPref},
      {"delete_prefs", &Driver::DeletePrefs},
      {"clock", &Driver::Clock},
      {"advance_clock", &Driver::AdvanceClock},
      {"app", &Driver::App},
      {"restart", &Driver::Restart},
      {"tree", &Driver::Tree},
      {"screenshot", &Driver::Screenshot},
      {"haptics", &Driver::Haptics},
      {"sounds", &Driver::Sounds},
      {"analytics", &Driver::Analytics},
      {"notifications", &Driver::Notifications},
      {"ads", &Driver::Ads},
      {"log", &Driver::Log},
      {"quit", &Driver::Quit},
  };
  return table;
}

json Driver::Dispatch(const json& cmd, bool* done) {
  const std::string name = String(cmd, "cmd");
  const auto& table = Commands();
  auto it = table.find(name);
  if (it == table.end()) throw DriverError("unknown command \"" + name + "\"");
  // Cleared before each command, so that after the call it tells about this command alone.
  quit_ = false;
  json answer = (this->*it->second)(cmd);
  // A caller may pass null for done when it has no loop to end; the quit command then just
  // answers.
  if (quit_ && done) *done = true;
  return answer;
}

json Driver::Step(const json& cmd) {
  double seconds = Number(cmd, "seconds");
  // Without "fps" the step runs at 60 frames a second.
  double fps = cmd.contains("fps") ? Number(cmd, "fps") : 60.0;
  // A frame short enough adds nothing to the scene's time (time + dt ==
  // time) and the step would never end; a thousand a second is past any
  // screen, and a day of play at 60 is already five million frames.
  if (!(seconds >= 0) || seconds > kMaxStepSeconds) {
    throw DriverError("\"seconds\" must be 0 or more, up to " + std::to_string(kMaxStepSeconds) + " (a day)");
  }
  if (!(fps > 0) || fps > kMaxStepFps) {
    throw DriverError("\"fps\" must be above 0 and at most " + std::to_string(kMaxStepFps));
  }
  double dt = 1.0 / fps;
  // Counted by what each frame ran, not read off the scene: the game may
  // restart itself (a reset) in the middle and start a new one.
  double left = seconds;
  while (left > 1e-9) left -= session_.Step(std::min(dt, left));
  // The scene is asked for again after the frames, because a restart during the step may have put
  // a new one in place; the time is then that of the new scene.
  return {{"time", session_.scene().time()}};
}

json Driver::State(const json&) {
  Island& island = Island::Instance(session_.scene());
  return {{"money", Big(island.Money())}, {"exp", Big(island.Exp())},
          {"maxExp", Big(island.GetMaxExp())}, {"level", island.Level()}};
}

json Driver::Find(const json& cmd) {
  Scene& scene = session_.scene();
  json paths = json::array();
  // When both keys are given, "name" decides and "component" is ignored. Finding nothing is not an
  // error but an empty list.
  if (cmd.contains("name")) {
    std::string n = String(cmd, "name");
    for (GameObject* o : scene.FindByName(n)) paths.push_back(o->Path());
  } else if (cmd.contains("component")) {
    std::string type = String(cmd, "component");
    scene.ForEachObject([&](GameObject& o) {
      for (auto& c : o.components()) {
        if (c->TypeName() == type) {
          paths.push_back(o.Path());
          // One match is enough; without the break an object with two components of the type would
          // be listed twice.
          break;
        }
      }
    });
  } else {
    throw DriverError("find needs \"name\" or \"component\"");
  }
  return {{"paths", paths}};
}

json Driver::Get(const json& cmd) { return ObjectJson(String(cmd, "path")); }

json Driver::Tap(const json& cmd) { return TapObject(String(cmd, "path")); }

json Driver::Drag(const json& cmd) {
  // The default of 0.25 seconds makes 15 moving frames in DragFinger, with one more for the press
  // and one for the lift. All values are checked before the scene gets any pointer event, so a
  // refused drag leaves it untouched.
  double seconds = cmd.contains("seconds") ? Number(cmd, "seconds") : 0.25;
  if (!(seconds > 0) || seconds > 60) throw DriverError("\"seconds\" must be above 0 and at most 60");
  const Vec2 from = Point(cmd, "from"), to = Point(cmd, "to");
  // A finger begins a drag only where it could press.
  if (const PressCheck c = CheckDragStart(session_.scene(), from); !c.ok()) throw DriverError(DragRefusalText(c));
  return DragFinger(from, to, seconds);
}

json Driver::Prefs(const json&) {
  json all = json::object();
  for (const PrefEntry& e : session_.prefs().Entries()) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The names are those SetPref accepts as "type". Whatever is neither int32_t nor float
          // is reported as a string.
          const char* type = std::is_same_v<T, int32_t> ? "int" : std::is_same_v<T, float> ? "float" : "string";
          all[e.key] = {{"type", type}, {"value", v}};
        },
        e.value);
  }
  return {{"prefs", all}};
}

json Driver::SetPref(const json& cmd) {
  std::string key = String(cmd, "key"), type = String(cmd, "type");
  if (!cmd.contains("value")) throw DriverError("missing \"value\"");
  const json& v = cmd["value"];
  // Only a number written without a fraction counts here: 3 is accepted and 3.0 is refused. For
  // "float" both will do. 4294967295 shows why the range is tested first: cut down to 32 bits it
  // would be stored as -1.
  if (type == "int" && v.is_number_integer()) {
    // Read as unsigned, the largest numbers would wrap into negative ones.
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    if (!inRange) throw DriverError("\"value\" is out of the int range");
    session_.prefs().SetInt(key, static_cast<int32_t>(v.get<int64_t>()));
  } else if (type == "float" && v.is_number()) {
    // A double past the largest float would be stored as infinity.
    if (std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
      throw DriverError("\"value\" is out of the float range");
    }
    session_.prefs().SetFloat(key, v.get<float>());
  } else if (type == "string" && v.is_string()) {
    session_.prefs().SetString(key, v.get<std::string>());
  } else {
    throw DriverError("\"type\" must be int, float or string, matching \"value\"");
  }
  return json::object();
}

json Driver::DeletePrefs(const json&) {
  // A wipe like the game's own: a save on disk is copied aside first, and a
  // store that cannot keep the copy wipes nothing.
  if (const std::string line = Island::KeepACopyBeforeWiping(session_.prefs(), "the store emptied by the driver");
      !line.empty()) {
    session_.scene().Log(line);
  }
  session_.prefs().DeleteAll();
  return json::object();
}

json Driver::Clock(const json&) { return {{"now", FormatTimestamp(session_.clock().Now())}}; }

json Driver::AdvanceClock(const json& cmd) {
  // Negative seconds are allowed and turn the clock back. Only the clock moves: no frame runs, so
  // the game can react to the new time only in a later step.
  double s = Number(cmd, "seconds");
  // fakeClock() is null when the session runs on the real clock, so this test has to come before
  // the call below.
  if (!session_.fakeClock()) throw DriverError("the clock is the real one");
  if (!std::isfinite(s) || std::abs(s) > 1e9) throw DriverError("\"seconds\" is out of range");
  session_.fakeClock()->AdvanceSeconds(s);
  return {{"now", FormatTimestamp(session_.clock().Now())}};
}

json Driver::App(const json& cmd) {
  Scene& scene = session_.scene();
  // These events only tell the scene what happened to the app. Even "quit" leaves the driver
  // running and ready for the next command; ending it takes the quit command.
  std::string e = String(cmd, "event");
  if (e == "pause") scene.NotifyPause(true);
  else if (e == "resume") scene.NotifyPause(false);
  else if (e == "focus_lost") scene.NotifyFocus(false);
  else if (e == "focus_gained") scene.NotifyFocus(true);
  else if (e == "quit") scene.NotifyQuit();
  else throw DriverError("\"event\" must be pause, resume, focus_lost, focus_gained or quit");
  return json::object();
}

json Driver::Restart(const json& cmd) {
  // A missing "graceful", or one that is not true or false, counts as false.
  bool graceful = cmd.contains("graceful") && cmd["graceful"].is_boolean() && cmd["graceful"].get<bool>();
  session_.Restart(graceful);
  return json::object();
}

json Driver::Tree(const json& cmd) {
  bool fields = false;
  if (cmd.contains("fields")) {
    if (!cmd["fields"].is_boolean()) throw DriverError("\"fields\" must be true or false");
    fields = cmd["fields"].get<bool>();
  }
  return {{"tree", TreeJson(fields)}};
}

json Driver::Screenshot(const json& cmd) {
  std::string file = String(cmd, "file");
  std::string error;
  if (!SaveScreenshot(session_.scene(), session_.sprites(), file, &error)) throw DriverError(error);
  return {{"file", file}};
}

json Driver::Haptics(const json&) { return {{"patterns", session_.haptics().played()}}; }

json Driver::Sounds(const json&) {
  const RecordingSound& sound = session_.sound();
  json played = json::array();
  for (const PlayedSound& p : sound.played()) played.push_back({{"name", p.name}, {"time", p.time}});
  return {{"played", played}, {"count", sound.playedCount()}, {"effectsOn", sound.effectsEnabled()},
          {"musicOn", sound.musicEnabled()}, {"music", sound.music()}};
}

json Driver::Analytics(const json&) {
  JsonLinesAnalytics& a = session_.analytics();
  json events = json::array();
  for (const AnalyticsEvent& e : a.events()) {
    // Pairs, not an object: the parameters keep the order they were given in.
    json params = json::array();
    for (const auto& [key, value] : e.parameters) {
      // Each parameter becomes a two-element array such as ["level", 3], with the value in its own
      // JSON type.
      std::visit([&](const auto& v) { params.push_back(json::array({key, v})); }, value);
    }
    events.push_back({{"name", e.name}, {"valueToSum", e.valueToSum}, {"parameters", params}});
  }
  return {{"initialised", a.IsInitialized()}, {"activations", a.activations()},
          {"file", a.filePath().string()}, {"events", events}};
}

json Driver::Notifications(const json&) {
  FileNotifications& n = session_.notifications();
  json channels = json::array();
  for (const NotificationChannel& c : n.channels()) {
    channels.push_back({{"id", c.id}, {"name", c.name}, {"importance", static_cast<int>(c.importance)},
                        {"description", c.description}});
  }
  // Used for both the pending and the shown notifications, so the two lists have the same keys.
  auto list = [](const std::vector<ScheduledNotification>& items) {
    json out = json::array();
    for (const ScheduledNotification& s : items) {
      out.push_back({{"id", s.id}, {"channel", s.channelId}, {"title", s.notification.title},
                     {"text", s.notification.text}, {"fireTime", FormatTimestamp(s.notification.fireTime)},
                     {"smallIcon", s.notification.smallIcon}, {"largeIcon", s.notification.largeIcon}});
    }
    return out;
  };
  return {{"channels", channels}, {"pending", list(n.Pending())}, {"shown", list(n.Shown())}};
}

json Driver::Ads(const json& cmd) {
  LocalAds& ads = session_.ads();
  // The outcome is set before the answer is built, so the answer already shows the new one.
  // Without the key the command only reads.
  if (cmd.contains("rewardedOutcome")) {
    std::string o = String(cmd, "rewardedOutcome");
    if (o == "watched") ads.SetRewardedOutcome(RewardedOutcome::WatchedToEnd);
    else if (o == "closed_early") ads.SetRewardedOutcome(RewardedOutcome::ClosedEarly);
    else throw DriverError("\"rewardedOutcome\" must be watched or closed_early");
  }
  json live = json::array();
  for (const LiveAd& a : ads.ads()) {
    live.push_back({{"ad", a.ad}, {"unit", a.unitId}, {"state", a.state}, {"visible", a.visible}});
  }
  json history = json::array();
  for (const AdRecord& r : ads.history()) history.push_back({{"ad", r.ad}, {"unit", r.unitId}, {"what", r.what}});
  return {{"initialised", ads.initialized()}, {"appId", ads.appId()},
          {"rewardedOutcome", ads.rewardedOutcome() == RewardedOutcome::WatchedToEnd ? "watched" : "closed_early"},
          {"ads", live}, {"history", history}};
}

json Driver::Log(const json&) { return {{"lines", session_.log()}}; }

json Driver::Quit(const json&) {
  // Only leaves a mark. Dispatch passes it on through done, and Run stops after writing this
  // command's answer.
  quit_ = true;
  return json::object();
}

json Driver::ObjectJson(const std::string& path) {
  GameObject* o = session_.scene().Find(path);
  if (!o) throw DriverError("no object at \"" + path + "\"");
  json out = {{"active", o->activeSelf()}, {"activeInHierarchy", o->activeInHierarchy()}};
  json comps = json::array();
  json fields = json::object();
  for (auto& c : o->components()) {
    comps.push_back(c->TypeName());
    // The three casts are independent of each other, so one object can give "text", "interactable"
    // and "fill" together. A key is absent when no component of its kind is there, which tells "no
    // text" from an empty text.
    if (auto* t = dynamic_cast<Text*>(c.get())) out["text"] = t->text;
    if (auto* b = dynamic_cast<Button*>(c.get())) out["interactable"] = b->interactable;
    if (auto* i = dynamic_cast<Image*>(c.get())) {
      out["fill"] = i->fillAmount;
      out["sprite"] = i->sprite;
    }
    json f = FieldsJson(*c);
    // Components without fields are left out here but still appear under "components".
    if (!f.empty()) fields[c->TypeName()] = f;
  }
  Rect r = o->transform().WorldRect();
  out["worldRect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
  // A hidden object has no "screenRect", and a reader must not expect one; "worldRect" is given
  // either way.
  if (o->activeInHierarchy()) {
    const Rect s = Canvas::ScreenRect(*o);
    out["screenRect"] = {s.xMin(), s.yMin(), s.xMax(), s.yMax()};
    // The canvas has its origin in the centre, so the screen reaches from -W to W and from -H to
    // H. A rectangle that only touches the edge still counts as on screen. CheckPress is stricter
    // and looks at the centre, so an object reported as "onScreen" here can still be refused as
    // off the screen when tapped.
    const float W = Screen::kDesignWidth / 2, H = Screen::kDesignHeight / 2;
    out["onScreen"] = s.xMax() >= -W && s.xMin() <= W && s.yMax() >= -H && s.yMin() <= H;
  } else {
    out["onScreen"] = false;
  }
  out["components"] = comps;
  out["fields"] = fields;
  return out;
}

json Driver::DragFinger(Vec2 from, Vec2 to, double seconds) {
  // A finger pressed, moved evenly over the frames and lifted, as a player drags.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
  // The scene is fetched again for each pointer event instead of being kept in a variable, since
  // the game may restart itself during a step and the old scene would be gone.
  session_.scene().PointerDown(from);
  // The press gets a frame of its own before the finger moves.
  session_.Step(1.0 / 60);
  for (int i = 1; i <= frames; ++i) {
    // Counting from 1 makes the last t equal to 1, so the finger reaches the end point before it
    // is lifted there.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    session_.scene().PointerMove(from + (to - from) * t);
    session_.Step(1.0 / 60);
  }
  session_.scene().PointerUp(to);
  session_.Step(1.0 / 60);
  return {{"time", session_.scene().time()}};
}

// Tests run from the object outwards: hidden, without a handler, off the screen, then covered. The
// first one that fails is the reason given. Nothing is pressed here, so a caller can ask without
// changing the scene.
PressCheck CheckPress(Scene& scene, GameObject& o) {
  PressCheck c;
  using R = PressCheck::Refusal;
  if (!o.activeInHierarchy()) return {R::Hidden, {}, nullptr};
  // The object that would take the press may be another than o. The hit is compared with this one,
  // so a tap on a label passes when the button that handles it is what the finger meets.
  GameObject* wanted = Scene::PointerHandlerOf(&o);
  if (!wanted) return {R::NoHandler, {}, nullptr};
  // Where a finger would press: the object's centre as the screen shows it.
  c.at = Canvas::ScreenRect(o).center();
  if (!Screen::Shows(c.at)) {
    c.refusal = R::OffScreen;
    return c;
  }
  GameObject* hit = scene.HitTest(c.at);
  if (!hit) {
    c.refusal = R::NoHandler;
  } else if (hit != wanted) {
    // UnderWindow and Covered are set only together with hit, because PressRefusalText reads its
    // path for both without testing for null.
    c.hit = hit;
    c.refusal = hit->GetComponent<Modal>() ? R::UnderWindow : R::Covered;
  }
  return c;
}

// Unlike CheckPress it has no object in mind: whatever takes the pointer at this point will do,
// unless that object itself carries a Modal. The hit is filled in on success too.
PressCheck CheckDragStart(Scene& scene, Vec2 at) {
  using R = PressCheck::Refusal;
  PressCheck c;
  c.at = at;
  if (!Screen::Shows(at)) {
    c.refusal = R::OffScreen;
    return c;
  }
  GameObject* hit = scene.HitTest(at);
  if (!hit) {
    c.refusal = R::NoHandler;
    return c;
  }
  c.hit = hit;
  if (hit->GetComponent<Modal>()) c.refusal = R::UnderWindow;
  return c;
}

std::string DragRefusalText(const PressCheck& c) {
  using R = PressCheck::Refusal;
  const std::string at = "(" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")";
  switch (c.refusal) {
    case R::None: return "";
    case R::OffScreen: return "the drag's start " + at + " is off the screen";
    case R::UnderWindow: return "the drag's start " + at + " is under the open window \"" + c.hit->Path() + "\"";
    // CheckDragStart does not give Hidden or Covered. They are named so that the switch lists each
    // refusal, and they share the general sentence below with NoHandler.
    case R::Hidden:
    case R::NoHandler:
    case R::Covered: break;
  }
  return "nothing at the drag's start " + at + " reacts to the pointer";
}

// The path comes from the caller, since a PressCheck holds only what was hit and not the object
// that was asked for. An empty text means the press is allowed.
std::string PressRefusalText(const PressCheck& c, const std::string& path) {
  using R = PressCheck::Refusal;
  switch (c.refusal) {
    case R::None: return "";
    case R::Hidden: return "\"" + path + "\" is hidden";
    case R::NoHandler: return "nothing on \"" + path + "\" reacts to the pointer";
    case R::OffScreen:
      return "\"" + path + "\" is off the screen: its centre is at (" + std::to_string(c.at.x) + ", " +
             std::to_string(c.at.y) + ") after the camera";
    case R::UnderWindow: return "\"" + path + "\" is under the open window \"" + c.hit->Path() + "\"";
    case R::Covered: return "\"" + path + "\" is covered by \"" + c.hit->Path() + "\"";
  }
  return "";
}

// Presses and lifts at the same point but runs no frame, so stepping the game is up to the caller;
// TapObject runs one itself. When it returns false, the scene has received no pointer event.
bool PressIfAPlayerCould(Scene& scene, GameObject& o) {
  const PressCheck c = CheckPress(scene, o);
  if (!c.ok()) return false;
  scene.PointerDown(c.at);
  scene.PointerUp(c.at);
  return true;
}

json Driver::TapObject(const std::string& path) {
  Scene& scene = session_.scene();
  GameObject* o = scene.Find(path);
  if (!o) throw DriverError("no object at \"" + path + "\"");
  // Checked in full before the press, so a refused tap changes nothing and runs no frame.
  const PressCheck c = CheckPress(scene, *o);
  if (!c.ok()) throw DriverError(PressRefusalText(c, path));
  scene.PointerDown(c.at);
  scene.PointerUp(c.at);
  // One frame runs before the answer, so a following command sees the scene after the tap has had
  // a frame to work.
  session_.Step(1.0 / 60);
  return {{"at", {c.at.x, c.at.y}}};
}

namespace {

// One object and what lies below it. Each node is moved into its parent,
// never copied: a copy at every level would cost the subtree's size again at
// each depth, and a tree with fields is the whole scene.
json TreeNode(GameObject& o, bool fields) {
  auto pair = [](Vec2 v) { return json::array({v.x, v.y}); };
  json node = {{"name", o.name()}, {"active", o.activeSelf()}};
  json comps = json::array();
  for (auto& c : o.components()) {
    // With fields, each component as the inspector shows it, and where
    // the object lies: enough to tell two builds of a scene apart.
    if (fields) {
      comps.push_back({{"type", c->TypeName()}, {"fields", FieldsJson(*c)}});
    } else {
      comps.push_back(c->TypeName());
    }
  }
  // Empty lists are left out, here and for the children, so a missing key means there are none.
  if (!comps.empty()) node["components"] = std::move(comps);
  if (fields) {
    // These are the object's own layout values relative to its parent, not the place on the
    // screen; "worldRect" from the get command gives the resolved rectangle. Of the rotation only
    // z is kept, and of the scale only x and y.
    const RectTransform& t = o.transform();
    node["tag"] = o.tag();
    node["layer"] = o.layer();
    node["rect"] = {{"anchorMin", pair(t.anchorMin())}, {"anchorMax", pair(t.anchorMax())},
                    {"pivot", pair(t.pivot())},         {"size", pair(t.sizeDelta())},
                    {"pos", pair(t.anchoredPosition())}, {"rotation", t.localEulerAngles().z},
                    {"scale", pair({t.localScale().x, t.localScale().y})}};
  }
  json kids = json::array();
  for (auto& ch : o.children()) {
    // An object marked destroyed can still be in its parent's list, and is skipped with all that
    // lies below it. Inactive ones are kept and told apart by "active".
    if (!ch->destroyed()) kids.push_back(TreeNode(*ch, fields));
  }
  if (!kids.empty()) node["children"] = std::move(kids);
  return node;
}

}  // namespace

json Driver::TreeJson(bool fields) {
  json roots = json::array();
  for (auto& r : session_.scene().roots()) roots.push_back(TreeNode(*r, fields));
  return roots;
}

}  // namespace cove
