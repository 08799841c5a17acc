// The balance report on the game's own scene: its table, its purchases and
// waits, its plot, the breaks away from the game, and the errors of its
// options.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/game_session.h"
#include "core/island.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rewards/offline_reward.h"
#include "support/faults.h"
#include "support/saved_game.h"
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
  o.onFault = testing::FailOnFault;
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
  {
    // The waits panel, below the two against the clock: on its axis of play
    // each break is a tick in the band along its top, the one cut by the
    // end of the run too (at 3 and at 6 minutes of play).
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> px{
        stbi_load((dir.path() / "run.png").string().c_str(), &w, &h, &channels, 4), stbi_image_free};
    ASSERT_TRUE(px);
    const int bandRow = 2 * kReportPlotHeight / 3 + 56 + 5;
    std::vector<int> ticks;
    for (int x = 0; x < w; ++x) {
      const stbi_uc* p = px.get() + (static_cast<size_t>(bandRow) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      const bool tick = p[0] == 120 && p[1] == 150 && p[2] == 200;
      if (tick && (ticks.empty() || ticks.back() != x - 1)) ticks.push_back(x);
      if (tick) ticks.back() = x;
    }
    ASSERT_EQ(ticks.size(), 2u) << "a tick for each break";
    const int left = 80;
    EXPECT_NEAR(ticks[1] - left, 2 * (ticks[0] - left), 2) << ticks[0] << ", " << ticks[1];
  }

  const std::string summary = log.str();
  EXPECT_NE(summary.find("level  5: "), std::string::npos) << summary;
  EXPECT_NE(summary.find("purchases: " + PurchasesPath(o.file)), std::string::npos) << summary;
  EXPECT_NE(summary.find("waits: " + WaitsPath(o.file)), std::string::npos) << summary;
  EXPECT_NE(summary.find("island 1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find("plot: " + (dir.path() / "run.png").string()), std::string::npos) << summary;
}

// A night away set against what a session earned: the offline reward the
// second session collects is no part of that session's money, so after a
// night (the 8-hour cap) the night pays many times a 3-minute session.
TEST_F(BalanceReport, SetsANightAwayAgainstEachSessionsOwnMoney) {
  ReportOptions o = Options();
  o.playMinutes = 3;
  o.awayMinutes = 600;
  o.hours = (3 + 600 + 3) / 60.0;
  ASSERT_TRUE(RunBalanceReport(session, o, log)) << log.str();
  const std::string summary = log.str();
  ASSERT_NE(summary.find("8 hours away (COLLECT) against a 3-minute session's money"), std::string::npos) << summary;
  const std::string head = "levels 1-24: 2 sessions, median ";
  const size_t at = summary.find(head);
  ASSERT_NE(at, std::string::npos) << summary;
  const size_t low = summary.find("lowest ", at);
  ASSERT_NE(low, std::string::npos) << summary;
  // About 20 here; counted with the night's pay (the 600 minutes at the
  // level of the first session's end), the second session would give 5.
  EXPECT_GT(std::stod(summary.substr(low + 7)), 10) << summary;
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
  // What went wrong goes to the errors, with the program's name, not into the run's output.
  std::ostringstream errors;
  EXPECT_FALSE(RunBalanceReport(session, o, log, errors));
  EXPECT_EQ(errors.str().rfind("corsair-cove: report: cannot write " + o.file, 0), 0u) << errors.str();
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(session.scene().time(), 0) << "it played before finding out";

  SessionOptions real = BotSession();
  real.fakeClock = false;
  GameSession withRealClock(real);
  std::ostringstream log2;
  EXPECT_FALSE(RunBalanceReport(withRealClock, Options(), log2));
  EXPECT_NE(log2.str().find("fake clock"), std::string::npos) << log2.str();
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path, std::string* header) {
  std::ifstream in(path);
  std::getline(in, *header);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(Fields(line));
  return rows;
}

// Three minutes of play: every purchase is listed with its price, time and
// level, and the waits between them add up to the summary of the waits.
TEST_F(BalanceReport, ListsEveryPurchaseAndSummarisesTheWaitsBetweenThem) {
  ReportOptions o = Options();
  o.hours = 3.0 / 60;
  o.awayMinutes = 0;
  ASSERT_TRUE(RunBalanceReport(session, o, log)) << log.str();
  const std::string summary = log.str();

  std::string header;
  const auto bought = ReadCsv(PurchasesPath(o.file), &header);
  ASSERT_EQ(header, "play_minutes,clock_minutes,level,island,kind,what,step,price,price_log10,paid_in,wait_after_seconds");
  ASSERT_GE(bought.size(), 3u) << summary;
  // The Sloop is first, at its price, on the first level, and after it
  // details and upgrades too.
  EXPECT_EQ(bought[0][4], "ship");
  EXPECT_EQ(bought[0][5], "Sloop");
  EXPECT_EQ(bought[0][6], "1");
  EXPECT_EQ(bought[0][7], "12");
  EXPECT_EQ(bought[0][2], "1");
  bool detail = false;
  double longest = 0;
  for (size_t i = 0; i < bought.size(); ++i) {
    SCOPED_TRACE(bought[i][5] + " " + bought[i][6]);
    ASSERT_EQ(bought[i].size(), 11u);
    detail |= bought[i][4] == "detail";
    if (i > 0) {
      EXPECT_GE(std::stod(bought[i][0]), std::stod(bought[i - 1][0]));
    }
    // A wait ends before the next purchase is made: it was affordable then.
    ASSERT_FALSE(bought[i][10].empty());
    const double wait = std::stod(bought[i][10]);
    EXPECT_GE(wait, 0);
    if (i + 1 < bought.size()) {
      // (the table gives minutes to two places: 0.6 s)
      EXPECT_LE(wait, (std::stod(bought[i + 1][0]) - std::stod(bought[i][0])) * 60 + 0.61);
    }
    longest = std::max(longest, wait);
    // Each purchase is in the printed list too.
    EXPECT_NE(summary.find(bought[i][5] + (bought[i][4] == "ship" ? "" : " " + bought[i][6])), std::string::npos);
  }
  EXPECT_TRUE(detail) << summary;

  // The first wait runs from the start to the Sloop; the first ship is the
  // hardest, as the tutorial pays only plain taps.
  const double first = std::stod(bought[0][0]) * 60;
  EXPECT_GT(first, 0);
  longest = std::max(longest, first);

  const auto groups = ReadCsv(WaitsPath(o.file), &header);
  ASSERT_EQ(header,
            "island,from_level,to_level,waits,median_seconds,longest_seconds,longest_ended,longest_after,"
            "longest_from_play_minutes");
  ASSERT_EQ(groups.size(), 1u) << "three minutes stay on the first island's first levels";
  const auto& g = groups[0];
  EXPECT_EQ(g[0], "1");
  EXPECT_EQ(g[1], "1");
  EXPECT_EQ(g[2], "24");
  EXPECT_EQ(std::stoul(g[3]), bought.size() + 1) << "one wait after each purchase, and one before the first";
  EXPECT_LE(std::stod(g[4]), std::stod(g[5]));
  EXPECT_NEAR(std::stod(g[5]), longest, 0.61);  // minutes to two places, as above
  EXPECT_NE(summary.find("island 1, levels 1-24: " + g[3] + " waits"), std::string::npos) << summary;
  EXPECT_NE(summary.find("first 10 minutes of play: longest wait "), std::string::npos) << summary;
}

PurchaseWait Waited(int32_t island, int32_t level, double from, double seconds, const char* after, bool ended = true) {
  PurchaseWait w;
  w.island = island;
  w.level = level;
  w.from = from;
  w.to = from + seconds;
  w.after = after;
  w.ended = ended;
  return w;
}

TEST(WaitSummary, GroupsByIslandAndBlockOfLevels) {
  const std::vector<PurchaseWait> waits = {
      Waited(1, 1, 0, 30, "the start"),  Waited(1, 3, 40, 10, "Sloop"),
      Waited(1, 24, 50, 20, "Brig"),     Waited(1, 25, 80, 90, "Earnings 9"),  // island 1 seen past level 24
      Waited(2, 25, 200, 4, "Schooner"), Waited(2, 30, 210, 6, "Corvette"),
      Waited(2, 49, 220, 8, "Corvette Hull 2"), Waited(2, 49, 230, 100, "Corvette Hull 3"),
      Waited(3, 50, 400, 70, "Frigate", false),  // the run ended while waiting
  };
  struct Expected {
    int32_t island, from, to;
    size_t count;
    double median, longest;
    const char* after;
  };
  const Expected expected[] = {
      {1, 1, 24, 3, 20, 30, "the start"},     // odd count: the middle one
      {1, 25, 49, 1, 90, 90, "Earnings 9"},
      {2, 25, 49, 4, 7, 100, "Corvette Hull 3"},  // even count: halfway between the middle two
      {3, 50, 74, 1, 70, 70, "Frigate"},
  };
  const std::vector<WaitGroup> groups = SummariseWaits(waits);
  ASSERT_EQ(groups.size(), std::size(expected));
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(groups[i].island, expected[i].island);
    EXPECT_EQ(groups[i].fromLevel, expected[i].from);
    EXPECT_EQ(groups[i].toLevel, expected[i].to);
    EXPECT_EQ(groups[i].count, expected[i].count);
    EXPECT_DOUBLE_EQ(groups[i].median, expected[i].median);
    EXPECT_DOUBLE_EQ(groups[i].longest.seconds(), expected[i].longest);
    EXPECT_EQ(groups[i].longest.after, expected[i].after);
  }
  EXPECT_FALSE(groups[3].longest.ended);
  EXPECT_TRUE(SummariseWaits({}).empty());

  // The first ten minutes: the wait that began at 80 s is inside, the
  // longer ones after 200 s are not.
  EXPECT_DOUBLE_EQ(LongestWaitBefore(waits, 600).seconds(), 100);
  EXPECT_DOUBLE_EQ(LongestWaitBefore(waits, 100).seconds(), 90);
  EXPECT_DOUBLE_EQ(LongestWaitBefore(waits, 0).seconds(), 0);
}

TEST(ReportPlot, TicksReadAsTheyMean) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"}, {1, "1"}, {1.25, "1.25"}, {1.75, "1.75"}, {0.5, "0.5"}, {24, "24"}, {2.125, "2.125"}, {-0.0, "0"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(TickLabel(v), text) << v;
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
  EXPECT_EQ(PurchasesPath("out/run.csv"), "out/run-purchases.csv");
  EXPECT_EQ(WaitsPath("out/run.csv"), "out/run-waits.csv");
  EXPECT_EQ(WaitsPath("out.d/run"), "out.d/run-waits.csv");
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

TEST(ReportSeeds, PercentilesGoLinearlyBetweenRanks) {
  EXPECT_DOUBLE_EQ(Percentile({3, 1, 2}, 50), 2);
  EXPECT_DOUBLE_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8}, 10), 1.7);
  EXPECT_DOUBLE_EQ(Percentile({5}, 90), 5);
  EXPECT_TRUE(std::isnan(Percentile({}, 50)));
}

TEST(ReportSeeds, ManySeedsSideBySideGiveTheSameFiguresAsEachAlone) {
  testing::TempDir dir{"cove-seeds"};
  SessionOptions base;
  base.clockStart = *ParseTimestamp("03/07/2026 12:00:00");
  base.seed = 4;
  ReportOptions o;
  SetPlayer(o, *ProfileNamed("casual"));
  o.file = (dir.path() / "run.csv").string();
  o.hours = 0.2;
  o.seeds = 3;
  std::ostringstream log;
  ASSERT_TRUE(RunBalanceReports(base, o, log)) << log.str();
  EXPECT_NE(log.str().find("player: casual"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("over 3 seeds"), std::string::npos);
  EXPECT_NE(log.str().find("level 5, play: "), std::string::npos);
  // Seed 1 of the three is seed 5 alone: its table, byte for byte.
  ReportOptions alone = o;
  alone.seeds = 1;
  alone.file = (dir.path() / "alone.csv").string();
  SessionOptions s = base;
  s.seed = 5;
  s.memoryStore = true;
  s.fakeClock = true;
  GameSession session(s);
  std::ostringstream quiet;
  ASSERT_TRUE(RunBalanceReport(session, alone, quiet)) << quiet.str();
  EXPECT_EQ(ReadAll(SeedPath(o.file, 1)), ReadAll(alone.file));
  EXPECT_EQ(ReadAll(PurchasesPath(SeedPath(o.file, 1))), ReadAll(PurchasesPath(alone.file)));
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// From a save at level 100 the bot sails as soon as the offer is there and
// the report counts the new voyage's milestones from its own start; asked
// for one voyage, it plays on where it is.
TEST(ReportVoyages, ANewVoyageCountsItsMilestonesFromItsStart) {
  for (const int voyages : {1, 2}) {
    SCOPED_TRACE(voyages);
    testing::TempDir dir{"cove-voyages"};
    GameSession session(BotSession());
    Preferences& prefs = session.prefs();
    testing::SaveGameWithTutorialsOverAt(prefs, 100);
    session.Restart(false);
    ReportOptions o;
    o.file = (dir.path() / "run.csv").string();
    o.hours = 0.25;
    o.awayMinutes = 0;
    o.voyages = voyages;
    std::ostringstream log;
    ASSERT_TRUE(RunBalanceReport(session, o, log)) << log.str();
    const std::string text = log.str();
    if (voyages == 1) {
      EXPECT_EQ(text.find("voyage 2"), std::string::npos) << text;
      EXPECT_GE(Island::Instance(session.scene()).Level(), 100);
      continue;
    }
    EXPECT_NE(text.find("voyages: 2 played of 2"), std::string::npos) << text;
    const size_t at = text.find("voyage 2, from 0:0");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("renown x2.50", at), std::string::npos) << text;
    EXPECT_NE(text.find("  level  5: 0:0", at), std::string::npos) << text;
    EXPECT_LT(Island::Instance(session.scene()).Level(), 100);
    EXPECT_NE(text.find("refused: 0 presses, 0 drags"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace cove
