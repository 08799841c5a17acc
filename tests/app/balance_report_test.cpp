// The balance report on the game's own scene: its table, its plot, the
// breaks away from the game, and the errors of its options.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/game_session.h"
#include "engine/scene.h"
#include "rewards/offline_reward.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

const char* kHeader = "play_minutes,clock_minutes,level,money,money_log10,exp,exp_needed,ships,island";

struct Row {
  double play, clock;
  int level, ships;
};

SessionOptions BotSession() {
  SessionOptions o;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = 5;
  o.clockStart = *ParseTimestamp("03/07/2026 12:00:00");
  return o;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// The table's rows; a malformed line fails the test.
std::vector<Row> ReadTable(const std::string& path, std::string* header) {
  std::ifstream in(path);
  std::getline(in, *header);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = Fields(line);
    EXPECT_EQ(f.size(), 9u) << line;
    if (f.size() != 9) continue;
    rows.push_back({std::stod(f[0]), std::stod(f[1]), std::stoi(f[2]), std::stoi(f[7])});
  }
  return rows;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

class BalanceReport : public ::testing::Test {
 protected:
  BalanceReport() : session(BotSession()) {}

  ReportOptions Options() {
    ReportOptions o;
    o.file = (dir.path() / "run.csv").string();
    return o;
  }

  testing::TempDir dir{"cove-report"};
  GameSession session;
  std::ostringstream log;
};

TEST_F(BalanceReport, PlaysSessionsWithBreaksAndWritesTheTableAndThePlot) {
  ReportOptions o = Options();
  o.hours = 0.3;  // 3 minutes of play, 10 away, 3 of play, then away to the end
  o.playMinutes = 3;
  o.awayMinutes = 10;
  ASSERT_TRUE(RunBalanceReport(session, o, log)) << log.str();

  std::string header;
  std::vector<Row> rows = ReadTable(o.file, &header);
  EXPECT_EQ(header, kHeader);
  ASSERT_EQ(rows.size(), 8u);  // minutes 0 to 6 of play, and the end
  EXPECT_EQ(rows.front().clock, 0);
  EXPECT_DOUBLE_EQ(rows.back().clock, 18);
  EXPECT_DOUBLE_EQ(rows.back().play, 6);
  std::vector<double> gaps;  // minutes away between two rows
  for (size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_GT(rows[i].clock, rows[i - 1].clock);
    EXPECT_GE(rows[i].play, rows[i - 1].play);
    EXPECT_GE(rows[i].level, rows[i - 1].level);
    EXPECT_GE(rows[i].ships, rows[i - 1].ships);
    const double awayThen = (rows[i].clock - rows[i - 1].clock) - (rows[i].play - rows[i - 1].play);
    if (awayThen > 1e-3) gaps.push_back(awayThen);
  }
  // One whole break inside the run; the last one is cut by its end.
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_NEAR(gaps[0], 10, 1e-6);
  EXPECT_NEAR(gaps[1], 2, 1e-6);
  // The bot played: it levelled up and bought a ship.
  EXPECT_GT(rows.back().level, 1);
  EXPECT_GE(rows.back().ships, 1);

  // The game came back from the break and the bot took what it offered.
  OfflineReward* offline = nullptr;
  session.scene().ForEachObject([&](GameObject& g) {
    if (auto* r = g.GetComponent<OfflineReward>()) offline = r;
  });
  ASSERT_NE(offline, nullptr);
  EXPECT_TRUE(offline->rewardGained());
  EXPECT_GE(offline->timeModifier(), 10 * 60);
  ASSERT_TRUE(offline->window);
  EXPECT_FALSE(offline->window->activeInHierarchy()) << "the offline window was left open";

  const std::string png = ReadAll((dir.path() / "run.png").string());
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), static_cast<uint32_t>(kReportPlotWidth));
  EXPECT_EQ(BigEndian(png, 20), static_cast<uint32_t>(kReportPlotHeight));

  const std::string summary = log.str();
  EXPECT_NE(summary.find("level  5: "), std::string::npos) << summary;
  EXPECT_NE(summary.find("island 1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find("plot: " + (dir.path() / "run.png").string()), std::string::npos) << summary;
}

TEST_F(BalanceReport, WithoutBreaksTheClockIsThePlay) {
  ReportOptions o = Options();
  o.hours = 2.0 / 60;
  o.awayMinutes = 0;
  ASSERT_TRUE(RunBalanceReport(session, o, log)) << log.str();
  std::string header;
  std::vector<Row> rows = ReadTable(o.file, &header);
  ASSERT_EQ(rows.size(), 3u);  // minutes 0 to 2
  for (const Row& r : rows) EXPECT_NEAR(r.clock, r.play, 0.01);
}

TEST_F(BalanceReport, RefusesToRunWhatCannotBeWritten) {
  ReportOptions o = Options();
  o.file = (dir.path() / "missing" / "run.csv").string();
  EXPECT_FALSE(RunBalanceReport(session, o, log));
  EXPECT_NE(log.str().find("cannot write " + o.file), std::string::npos) << log.str();
  EXPECT_EQ(session.scene().time(), 0) << "it played before finding out";

  SessionOptions real = BotSession();
  real.fakeClock = false;
  GameSession withRealClock(real);
  std::ostringstream log2;
  EXPECT_FALSE(RunBalanceReport(withRealClock, Options(), log2));
  EXPECT_NE(log2.str().find("fake clock"), std::string::npos) << log2.str();
}

TEST(ReportOptions, BadNumbersNameTheFlagAndItsRange) {
  struct Case {
    const char* flag;
    const char* value;
  };
  const Case bad[] = {
      {"--hours", "0"},          {"--hours", "-2"},          {"--hours", "ten"},
      {"--hours", "4h"},         {"--hours", ""},            {"--hours", "nan"},
      {"--hours", "inf"},        {"--hours", "10001"},       {"--play-minutes", "0"},
      {"--away-minutes", "-1"},  {"--sample-minutes", "0"},  {"--sample-minutes", "1e400"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    ReportOptions o;
    try {
      ParseReportFlag(o, c.flag, c.value);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.flag, 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(" needs a number "), std::string::npos) << e.what();
    }
  }
}

TEST(ReportOptions, GoodNumbersAreTakenAndOtherFlagsLeftAlone) {
  ReportOptions o;
  EXPECT_TRUE(ParseReportFlag(o, "--hours", "48"));
  EXPECT_TRUE(ParseReportFlag(o, "--play-minutes", "2.5"));
  EXPECT_TRUE(ParseReportFlag(o, "--away-minutes", "0"));
  EXPECT_TRUE(ParseReportFlag(o, "--sample-minutes", "5"));
  EXPECT_EQ(o.hours, 48);
  EXPECT_EQ(o.playMinutes, 2.5);
  EXPECT_EQ(o.awayMinutes, 0);
  EXPECT_EQ(o.sampleMinutes, 5);
  EXPECT_FALSE(ParseReportFlag(o, "--minutes", "5"));
  EXPECT_FALSE(IsReportFlag("--report"));

  // What code hands over is checked as the flags are.
  EXPECT_NE(ValidateReportOptions(ReportOptions{}), "");  // no file
  ReportOptions defaults;
  defaults.file = "x.csv";
  EXPECT_EQ(ValidateReportOptions(defaults), "");
  defaults.frameSeconds = 0.5;  // past the engine's longest frame
  EXPECT_NE(ValidateReportOptions(defaults), "");
}

TEST(ReportOptions, ThePlotGoesBesideTheTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"run.csv", "run.png"},
      {"out/run", "out/run.png"},
      {"out.d/run", "out.d/run.png"},
      {"run.png", "run.png.png"},  // never over the table
  };
  for (const auto& [csv, png] : cases) EXPECT_EQ(PlotPath(csv), png) << csv;
}

}  // namespace
}  // namespace cove
