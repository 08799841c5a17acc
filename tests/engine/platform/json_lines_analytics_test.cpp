// Analytics as JSON lines: one line per activation and event, parameters in
// insertion order with their kinds, appending across runs, memory-only use,
// an unusable file, and lines kept back when a write fails.
#include "engine/platform/json_lines_analytics.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/local_clock.h"

namespace cove::testing {
namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Returns the file's lines without their line ends, so tests can count them and compare them as
// exact text. A file that cannot be opened gives an empty list, which the size checks then catch
// before any line is indexed.
std::vector<std::string> ReadLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class JsonLines : public ::testing::Test {
 protected:
  JsonLines() : clock(*DateTime::From(2026, 3, 7, 9, 5, 0)) {}
  fs::path File() const { return dir.path() / "data" / JsonLinesAnalytics::kFileName; }

  TempDir dir{"cove-analytics"};
  FakeClock clock;
};

TEST_F(JsonLines, EachActivationAndEventIsOneLineWithOrderedTypedParameters) {
  // The clock is optional: with one, each line starts with a time; without one, the time field is
  // left out, as the later tests show.
  JsonLinesAnalytics a(File(), &clock);  // the data folder does not exist yet
  a.Init();
  EXPECT_TRUE(a.IsInitialized());
  a.ActivateApp();
  clock.AdvanceSeconds(61);
  // The largest double checks that the number is written with enough digits to read back as
  // exactly the same value.
  const double max = std::numeric_limits<double>::max();
  a.LogAppEvent("LevelUp", 1.0f, {{"Level", int32_t{8}}, {"CurMoney", max}});
  a.LogAppEvent("Raid", 0.0f, {{"ShipName", std::string("Sloop \"Gull\"")}, {"AutoRaid", true}});

  const auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"time":"2026-03-07T09:05:00","type":"activate"})");
  EXPECT_EQ(lines[1],
            R"({"time":"2026-03-07T09:06:01","type":"event","name":"LevelUp","valueToSum":1.0,)"
            R"("parameters":{"Level":8,"CurMoney":1.7976931348623157e+308}})");
  // ordered_json keeps keys in file order. Plain nlohmann::json sorts them, which would put
  // AutoRaid before ShipName and hide a wrong order.
  auto raid = ordered_json::parse(lines[2]);
  EXPECT_EQ(raid["parameters"].dump(), R"({"ShipName":"Sloop \"Gull\"","AutoRaid":true})");
  EXPECT_EQ(ordered_json::parse(lines[1])["parameters"]["CurMoney"].get<double>(), max);

  // Three lines but two events: an activation is counted on its own and does not appear in
  // events().
  ASSERT_EQ(a.events().size(), 2u);
  EXPECT_EQ(a.events()[1], (AnalyticsEvent{"Raid", 0.0f, {{"ShipName", std::string("Sloop \"Gull\"")},
                                                          {"AutoRaid", true}}}));
  EXPECT_EQ(a.activations(), 1);
}

TEST_F(JsonLines, ALaterRunAppendsToTheSameFile) {
  {
    // The inner scope ends the first run before the second one opens the file.
    JsonLinesAnalytics a(File());
    a.LogAppEvent("ShipBought", 0.0f, {{"ShipName", std::string("Brig")}, {"Level", int32_t{1}}});
  }
  JsonLinesAnalytics b(File());
  b.LogAppEvent("WorldOpened", 1.0f, {{"Level", int32_t{25}}});
  const auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ordered_json::parse(lines[0])["name"], "ShipBought");
  EXPECT_EQ(lines[1], R"({"type":"event","name":"WorldOpened","valueToSum":1.0,"parameters":{"Level":25}})");
  EXPECT_EQ(b.events().size(), 1u);  // memory holds this run only
}

TEST_F(JsonLines, AnEmptyPathKeepsEventsInMemoryOnly) {
  // Braces are needed here: with parentheses, a(fs::path()) would declare a function instead of an
  // object.
  JsonLinesAnalytics a{fs::path()};
  bool completed = false;
  a.Init([&] { completed = true; });
  // Init has already called the callback by the time it returns.
  EXPECT_TRUE(completed);
  a.LogAppEvent("WorldOpened", 1.0f, {{"Level", int32_t{2}}});
  EXPECT_EQ(a.events().size(), 1u);
  EXPECT_FALSE(a.HasUnwrittenLines());
}

TEST_F(JsonLines, AFileThatCannotBeOpenedIsAClearError) {
  fs::create_directories(File());  // a folder where the file should be
  try {
    JsonLinesAnalytics a(File());
    // Reached only if the constructor did not throw. FAIL returns from the test rather than
    // throwing, so the catch below does not swallow it.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
  }
}

TEST_F(JsonLines, LinesThatCouldNotBeWrittenGoOutWithTheNextOne) {
  JsonLinesAnalytics a(File());
  // Putting a folder in the file's place only stops the write because the path is opened anew for
  // each one; a stream kept open could still write to the removed file.
  fs::remove(File());
  fs::create_directories(File());  // the file is unreachable for a while
  a.LogAppEvent("ShipClicked", 1.0f, {{"ShipName", std::string("Brig")}});
  EXPECT_TRUE(a.HasUnwrittenLines());
  // This remove succeeds because the folder is empty.
  fs::remove(File());
  a.LogAppEvent("ShipClicked", 1.0f, {{"ShipName", std::string("Sloop")}});
  EXPECT_FALSE(a.HasUnwrittenLines());
  const auto lines = ReadLines(File());
  // The line held back is written ahead of the new one, so the file keeps the order in which
  // events were logged.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ordered_json::parse(lines[0])["parameters"]["ShipName"], "Brig");
  EXPECT_EQ(ordered_json::parse(lines[1])["parameters"]["ShipName"], "Sloop");
}

}  // namespace
}  // namespace cove::testing
