// The islands as one page placed by a table: the tree it builds is the tree
// of the four pages written out by hand, and a fifth island is one row.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "app/game_session.h"
#include "engine/local_clock.h"
#include "scene/scene_expander.h"

namespace cove {
namespace {

using nlohmann::json;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Game {
  explicit Game(const std::string& sceneText) {
    SessionOptions o;
    o.memoryStore = true;
    o.fakeClock = true;
    o.seed = 3;
    o.clockStart = *ParseTimestamp("03/07/2026 12:00:00");
    o.sceneText = sceneText;
    session = std::make_unique<GameSession>(o);
    driver = std::make_unique<Driver>(*session);
  }
  json Ok(const json& cmd) {
    json a = driver->Handle(cmd.dump());
    EXPECT_TRUE(a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
    return a;
  }
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Driver> driver;
};

const std::string kShipped = COVE_SOURCE_DIR "/assets/scene.json";

// The first object that differs, as a path, for a message a person can use.
std::string FirstDifference(const json& a, const json& b, const std::string& at = "") {
  // 1 parsed and 1 worked out are of two JSON kinds but one number.
  if (a.is_number() && b.is_number()) {
    return a.is_number_integer() == b.is_number_integer() && a == b ? "" : at + ": " + a.dump() + " / " + b.dump();
  }
  if (a.type() != b.type() || (!a.is_structured() && a != b)) return at + ": " + a.dump() + " / " + b.dump();
  if (a.is_array()) {
    if (a.size() != b.size()) return at + ": " + std::to_string(a.size()) + " / " + std::to_string(b.size()) + " items";
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string step = a[i].is_object() && a[i].contains("name") ? "/" + a[i]["name"].get<std::string>()
                                                                         : "[" + std::to_string(i) + "]";
      std::string d = FirstDifference(a[i], b[i], at + step);
      if (!d.empty()) return d;
    }
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return at + "." + it.key() + ": only in the first";
      std::string d = FirstDifference(it.value(), b[it.key()], at + "." + it.key());
      if (!d.empty()) return d;
    }
    if (a.size() != b.size()) return at + ": more fields in the second";
  }
  return "";
}

TEST(IslandTable, BuildsTheTreeTheFourPagesWrittenOutBuilt) {
  Game before(ReadFile(COVE_SOURCE_DIR "/tests/app/data/scene_before_template.json"));
  Game now(ReadFile(kShipped));
  for (double seconds : {0.0, 5.0}) {
    if (seconds > 0) {
      before.Ok({{"cmd", "step"}, {"seconds", seconds}});
      now.Ok({{"cmd", "step"}, {"seconds", seconds}});
    }
    const json a = before.Ok({{"cmd", "tree"}, {"fields", true}})["tree"];
    const json b = now.Ok({{"cmd", "tree"}, {"fields", true}})["tree"];
    EXPECT_EQ(FirstDifference(a, b), "") << "after " << seconds << " s";
    EXPECT_EQ(a.dump(), b.dump());
  }
}

// Every field the builder reads, as the file gives it; a list field left out
// and an empty one read the same, and the table writes the empty ones out.
json WithoutEmptyLists(json v) {
  if (v.is_object()) {
    json out = json::object();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!(it.value().is_array() && it.value().empty())) out[it.key()] = WithoutEmptyLists(it.value());
    }
    return out;
  }
  if (v.is_array()) {
    for (json& x : v) x = WithoutEmptyLists(x);
  }
  return v;
}

TEST(IslandTable, WritesOutTheFileOfTheFourPagesFieldForField) {
  json before = json::parse(ReadFile(COVE_SOURCE_DIR "/tests/app/data/scene_before_template.json"));
  json now = ExpandScene(json::parse(ReadFile(kShipped)), "scene.json");
  before.erase("comment");
  now.erase("comment");
  EXPECT_EQ(FirstDifference(WithoutEmptyLists(before), WithoutEmptyLists(now)), "");
}

}  // namespace
}  // namespace cove
