// The balance report: the headless bot plays a number of game hours in
// sessions with breaks away from the game, and the run is written as a CSV of
// progress over time, a PNG plot of level against time and a summary of when
// the level milestones and each ship came within reach.
#pragma once

#include <iosfwd>
#include <string>

namespace cove {

class GameSession;

struct ReportOptions {
  std::string file;          // the CSV; the plot goes beside it (see PlotPath)
  double hours = 24;         // on the game's clock, breaks included
  double playMinutes = 20;   // one session of play ...
  double awayMinutes = 60;   // ... then this long away (0: no breaks)
  double sampleMinutes = 1;  // of play, between two rows
  // Frame length of the run: the headless run's own. Longer frames (the
  // engine takes up to 1/3 s) save little, as the fixed physics steps are
  // most of a frame's cost, and they change the play: the bot acts at most
  // once a frame and ships move once a frame.
  double frameSeconds = 1.0 / 60;
};

// Size of the plot in pixels.
inline constexpr int kReportPlotWidth = 960;
inline constexpr int kReportPlotHeight = 540;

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

// Plays the report on a session with a fake clock and writes the files; the
// summary and any error go to `log`. False when the options are bad, the
// session has a real clock, or a file cannot be written.
bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log);

}  // namespace cove
