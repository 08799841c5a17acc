// The balance report: the headless bot plays a number of game hours in
// sessions with breaks away from the game, and the run is written as a CSV of
// progress over time, a CSV of every purchase, a CSV of the waits for the
// next affordable purchase, a PNG plot of level and money against time, and a
// summary of when the level milestones and each ship came within reach.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot.h"

namespace cove {

class GameSession;
struct SessionOptions;

struct ReportOptions {
  std::string file;          // the CSV; the plot goes beside it (see PlotPath)
  double hours = 24;         // on the game's clock, breaks included
  // Who plays: the pace of the finger; the sessions below start as the
  // profile's and may be overridden.
  PlayerProfile player;
  double playMinutes = 20;   // one session of play ...
  double awayMinutes = 40;   // ... then this long away (0: no breaks)
  int seeds = 1;             // seeds 0 .. seeds-1 from the session's seed on, played side by side
  // Voyages to play: past the first, the bot sails a new voyage as soon as
  // one is offered, until this is its last.
  int voyages = 1;
  double sampleMinutes = 1;  // of play, between two rows
  // Frame length of the run: the headless run's own. Longer frames (the
  // engine takes up to 1/3 s) save little, as the fixed physics steps are
  // most of a frame's cost, and they change the play: the bot acts at most
  // once a frame and ships move once a frame.
  double frameSeconds = 1.0 / 60;
};

// Size of the plot in pixels: level and money against the clock, then the
// waits against the play, one above the other.
inline constexpr int kReportPlotWidth = 960;
inline constexpr int kReportPlotHeight = 1620;

// The options' own faults ("" when they can be run).
std::string ValidateReportOptions(const ReportOptions& options);

// One of the report's own flags, which take a number.
bool IsReportFlag(const std::string& flag);

// Reads one of the report's number flags (--hours, --play-minutes,
// --away-minutes, --sample-minutes). False when the flag is not one of them;
// throws std::invalid_argument with a message naming the flag and its range
// when the value is not a number in that range.
bool ParseReportFlag(ReportOptions& options, const std::string& flag, const std::string& value);

// "run.csv" -> "run.png"; a file that already ends in .png gets ".png" added.
std::string PlotPath(const std::string& csvFile);
// "run.csv" -> "run-purchases.csv" and "run-waits.csv".
std::string PurchasesPath(const std::string& csvFile);
std::string WaitsPath(const std::string& csvFile);

// A stretch of active play in which nothing on offer on the island in view
// could be paid: from a purchase (or the start of the run) until the next
// purchase became affordable. Times are seconds of play.
struct PurchaseWait {
  double from = 0, to = 0;
  bool ended = true;    // false: still waiting when the run stopped
  int32_t island = 1;   // in view when it began
  int32_t level = 1;    // the player's, when it began
  std::string after;    // what had just been bought; "the start" for the first
  double seconds() const { return to - from; }
};

// The waits of one island within one block of 25 levels (1-24, 25-49, ...).
struct WaitGroup {
  int32_t island = 1;
  int32_t fromLevel = 1, toLevel = 24;
  size_t count = 0;
  double median = 0;  // seconds of play; an unfinished wait counts as far as it went
  PurchaseWait longest;
};

// A plot's tick value as it reads: as many decimals as it needs, up to three.
std::string TickLabel(double v);

// Groups in the order of their island, then of their levels.
std::vector<WaitGroup> SummariseWaits(const std::vector<PurchaseWait>& waits);
// The longest of the waits that began before `play` seconds of play; a
// default PurchaseWait (0 s) when there are none.
PurchaseWait LongestWaitBefore(const std::vector<PurchaseWait>& waits, double play);

// Sets the player and the sessions of its profile.
void SetPlayer(ReportOptions& options, const PlayerProfile& player);

// The table's file for one of many seeds: "run.csv" -> "run-seed3.csv".
std::string SeedPath(const std::string& csvFile, int seed);

// The p-th percentile (0..100) of the values, linearly between ranks; NaN
// for none.
double Percentile(std::vector<double> values, double p);

// Plays options.seeds seeds side by side, each on a session of its own
// built from `base` (its seed the base's plus the seed's number, a store in
// memory, a fake clock) and writes each seed's files (SeedPath) and, to
// `log`, the medians and the 10th and 90th percentiles over the seeds. One
// seed is RunBalanceReport's report.
bool RunBalanceReports(const SessionOptions& base, const ReportOptions& options, std::ostream& log);

// Plays the same seeds and player on two scene files and prints their
// milestones and waits side by side; each writes its files as "FILE-a.csv"
// and "FILE-b.csv".
bool RunBalanceComparison(const SessionOptions& base, const ReportOptions& options, const std::string& sceneA,
                          const std::string& sceneB, std::ostream& log);

// Plays the report on a session with a fake clock and writes the files; the
// summary and any error go to `log`. False when the options are bad, the
// session has a real clock, or a file cannot be written.
bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log);
// The same, with what went wrong on `errors` (the program's standard error),
// each line with the program's name in front, apart from the run's output.
bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log, std::ostream& errors);

}  // namespace cove
