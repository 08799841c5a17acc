// The balance report: the run, its CSV, its plot and its summary.
#include "app/balance_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/bot.h"
#include "app/game_session.h"
#include "core/island.h"
#include "engine/scene.h"
#include "fleet/island_controller.h"
#include "model/pier_record.h"
#include "render/sdl_drawer.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

constexpr double kBotEvery = 0.2;    // seconds of play between the bot's moves
constexpr double kTrackEvery = 1.0;  // and between two looks at the piers
constexpr int kMilestones[] = {5, 10, 25, 50, 75};

struct NumberFlag {
  const char* name;
  double ReportOptions::*field;
  double min;
  bool minIncluded;
  double max;
};

constexpr NumberFlag kFlags[] = {
    {"--hours", &ReportOptions::hours, 0, false, 10000},
    {"--play-minutes", &ReportOptions::playMinutes, 0, false, 100000},
    {"--away-minutes", &ReportOptions::awayMinutes, 0, true, 100000},
    {"--sample-minutes", &ReportOptions::sampleMinutes, 0, false, 10000},
};

std::string Range(const NumberFlag& f) {
  char text[96];
  if (f.minIncluded) {
    std::snprintf(text, sizeof text, "%s needs a number from %g to %g", f.name, f.min, f.max);
  } else {
    std::snprintf(text, sizeof text, "%s needs a number above %g, at most %g", f.name, f.min, f.max);
  }
  return text;
}

bool InRange(const NumberFlag& f, double v) {
  // Written so that NaN fails every test.
  return (f.minIncluded ? v >= f.min : v > f.min) && v <= f.max;
}

// h:mm, the form the summary gives every time in.
std::string Clock(double seconds) {
  const auto minutes = static_cast<long long>(std::floor(seconds / 60 + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

// Empty for zero, which has no logarithm; a plot reads it as missing.
std::string Log10(const BigDigit& v) {
  if (!(v.Mantissa() > 0)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::log10(v.Mantissa()) + static_cast<double>(v.Exponent()));
  return text;
}

std::string Plain(const BigDigit& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v.ToDouble());
  return text;
}

// A display text may one day carry a comma; the CSV keeps it one field.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

bool Owned(const PierManager& p) { return p.Record().shipExist(); }

struct Moment {
  double play = -1, clock = -1;  // seconds; -1 never
  bool seen() const { return play >= 0; }
};

struct ShipTimes {
  std::string name;
  int32_t island = 1;
  int32_t openLevel = 0;
  bool black = false;
  std::string price;
  bool ownedAtStart = false;
  Moment open, affordable, bought;
};

struct Sample {
  double clockMinutes;
  int32_t level;
};

// What the run has seen so far: milestones, piers, and the plot's points.
class Tracker {
 public:
  void Level(int32_t level, double play, double clock) {
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
      if (level >= kMilestones[i] && !levels_[i].seen()) levels_[i] = {play, clock};
    }
    maxLevel_ = std::max(maxLevel_, level);
  }

  void Piers(Scene& scene, double play, double clock) {
    Island& island = Island::Instance(scene);
    const int32_t level = island.Level();
    scene.ForEachObject([&](GameObject& o) {
      auto* p = o.GetComponent<PierManager>();
      if (!p) return;
      ShipTimes& r = Record(*p);
      const bool owned = Owned(*p);
      if (!r.bought.seen() && owned) {
        r.bought = {play, clock};
        if (play == 0) r.ownedAtStart = true;
      }
      if (!PierIsOpen(*p, level)) return;
      if (!r.open.seen()) r.open = {play, clock};
      if (r.affordable.seen()) return;
      const bool can = p->black ? p->GetBlackMark() >= 1
                                : island.Money() >= BigDigit(p->startPriceMantissa, p->startPriceExponent);
      if (can || owned) r.affordable = {play, clock};
    });
  }

  void Point(double clockSeconds, int32_t level) { samples_.push_back({clockSeconds / 60, level}); }
  void Break(double fromClock, double toClock) { breaks_.push_back({fromClock / 60, toClock / 60}); }

  void Summary(std::ostream& log, int32_t endLevel) const {
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
      char line[160];
      if (levels_[i].seen()) {
        std::snprintf(line, sizeof line, "level %2d: %s of play, %s on the clock\n", kMilestones[i],
                      Clock(levels_[i].play).c_str(), Clock(levels_[i].clock).c_str());
      } else {
        std::snprintf(line, sizeof line, "level %2d: not reached (level %d at the end)\n", kMilestones[i], endLevel);
      }
      log << line;
    }
    log << "ships (times in play; + minutes of play after the pier opened):\n";
    for (const ShipTimes& r : piers_) {
      char head[160];
      std::snprintf(head, sizeof head, "  island %d %-15s %-10s level %3d:", r.island, r.name.c_str(),
                    (r.price + (r.black ? " mark" : "")).c_str(), r.openLevel);
      log << head;
      if (r.ownedAtStart) {
        log << " owned before the run\n";
        continue;
      }
      if (!r.open.seen()) {
        log << " never opened\n";
        continue;
      }
      auto after = [&](const Moment& m) {
        if (!m.seen()) return std::string("never");
        char text[64];
        std::snprintf(text, sizeof text, "%s (+%.1f min)", Clock(m.play).c_str(), (m.play - r.open.play) / 60);
        return std::string(text);
      };
      log << " open " << Clock(r.open.play) << ", affordable " << after(r.affordable) << ", bought "
          << after(r.bought);
      // Marks come from the wheel, which the bot leaves alone.
      if (r.black && !r.affordable.seen()) log << " (marks come from the wheel; the bot does not spin it)";
      log << '\n';
    }
  }

  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<std::pair<double, double>>& breaks() const { return breaks_; }
  int32_t maxLevel() const { return maxLevel_; }

 private:
  ShipTimes& Record(const PierManager& p) {
    auto [it, added] = index_.try_emplace(p.shipName, piers_.size());
    if (added) {
      ShipTimes r;
      r.name = p.shipName;
      r.island = p.islandNumber;
      r.openLevel = std::max(p.minLvl, p.islandController ? p.islandController->minLevel : 0);
      r.black = p.black;
      r.price = p.black ? "1" : BigDigit(p.startPriceMantissa, p.startPriceExponent).ToString();
      piers_.push_back(r);
    }
    return piers_[it->second];
  }

  std::array<Moment, std::size(kMilestones)> levels_{};
  std::vector<ShipTimes> piers_;
  std::map<std::string, size_t> index_;
  std::vector<Sample> samples_;
  std::vector<std::pair<double, double>> breaks_;
  int32_t maxLevel_ = 0;
};

int CountShips(Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](GameObject& o) {
    if (auto* p = o.GetComponent<PierManager>(); p && Owned(*p)) ++n;
  });
  return n;
}

// The number of the island in view, as the bot sees it; islands are numbered
// by the piers that name them.
int IslandInView(Scene& scene) {
  const int32_t level = Island::Instance(scene).Level();
  std::vector<IslandController*> islands;
  std::map<const IslandController*, int32_t> numbers;
  scene.ForEachObject([&](GameObject& o) {
    if (auto* c = o.GetComponent<IslandController>(); c && c->isActiveAndEnabled()) islands.push_back(c);
    if (auto* p = o.GetComponent<PierManager>(); p && p->islandController) {
      numbers[p->islandController.get()] = p->islandNumber;
    }
  });
  const IslandController* c = OpenIslandInView(islands, level);
  if (!c) return 0;
  auto it = numbers.find(c);
  return it != numbers.end() ? it->second : 0;
}

void Row(std::ostream& csv, Scene& scene, double play, double clock) {
  Island& island = Island::Instance(scene);
  char times[64];
  std::snprintf(times, sizeof times, "%.2f,%.2f,", play / 60, clock / 60);
  csv << times << island.Level() << ',' << CsvField(island.Money().ToString()) << ',' << Log10(island.Money())
      << ',' << Plain(island.Exp()) << ',' << Plain(island.GetMaxExp()) << ',' << CountShips(scene) << ','
      << IslandInView(scene) << std::endl;  // a long run shows its progress, and a killed one keeps it
}

// --- the plot ---------------------------------------------------------------

// A 3 x 5 pixel font for the axis numbers and titles, one row of three bits a line.
const std::map<char, std::array<uint8_t, 5>>& Glyphs() {
  static const std::map<char, std::array<uint8_t, 5>> glyphs = {
      {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
      {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
      {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'L', {4, 4, 4, 4, 7}},
      {'E', {7, 4, 7, 4, 7}}, {'V', {5, 5, 5, 5, 2}}, {'H', {5, 5, 7, 5, 5}}, {'O', {7, 5, 5, 5, 7}},
      {'U', {5, 5, 5, 5, 7}}, {'R', {6, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}}, {'M', {5, 7, 7, 5, 5}},
      {'I', {7, 2, 2, 2, 7}}, {'N', {6, 5, 5, 5, 5}}, {' ', {0, 0, 0, 0, 0}},
  };
  return glyphs;
}

struct Rgba {
  uint8_t r, g, b, a;
};

class Raster {
 public:
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255) {}

  void Fill(int x0, int y0, int x1, int y1, Rgba c) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
  }
  // Width in pixels of a text at this scale.
  static int TextWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 4 * scale - scale; }
  void Text(int x, int y, const std::string& s, int scale, Rgba c) {
    for (char ch : s) {
      auto it = Glyphs().find(ch);
      if (it != Glyphs().end()) {
        for (int row = 0; row < 5; ++row) {
          for (int col = 0; col < 3; ++col) {
            if (it->second[static_cast<size_t>(row)] & (4 >> col)) {
              Fill(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
            }
          }
        }
      }
      x += 4 * scale;
    }
  }
  const uint8_t* data() const { return px_.data(); }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

// The smallest step from the list that gives at most `lines` grid lines.
double GridStep(double span, std::initializer_list<double> steps, int lines) {
  double last = 1;
  for (double s : steps) {
    last = s;
    if (span / s <= lines) return s;
  }
  return last * std::ceil(span / (last * lines));
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, v == std::floor(v) ? "%.0f" : "%.2g", v);
  return text;
}

bool WritePlot(const std::string& path, const Tracker& t, double endClockMinutes, std::string* error) {
  constexpr Rgba kAxis{40, 40, 40, 255}, kGrid{215, 215, 215, 255}, kAway{232, 240, 250, 255},
      kLine{190, 30, 30, 255};
  constexpr int left = 70, right = 24, top = 24, bottom = 64;
  const int plotW = kReportPlotWidth - left - right, plotH = kReportPlotHeight - top - bottom;
  Raster c(kReportPlotWidth, kReportPlotHeight);

  // Hours once the run is long enough for them to read well, else minutes.
  const bool inHours = endClockMinutes >= 120;
  const double unit = inHours ? 60 : 1;
  const double span = std::max(endClockMinutes / unit, 1e-9);
  const double xStep = GridStep(span, {0.25, 0.5, 1, 2, 3, 6, 12, 24, 48, 96}, 12);
  const double xMax = std::ceil(span / xStep - 1e-6) * xStep;
  const double levelStep = GridStep(std::max(t.maxLevel(), 1), {1, 2, 5, 10, 25, 50}, 10);
  const double yMax = std::max(levelStep, std::ceil(std::max(t.maxLevel(), 1) / levelStep) * levelStep);
  auto X = [&](double minutes) { return left + static_cast<int>(std::lround(minutes / unit / xMax * plotW)); };
  auto Y = [&](double level) { return top + plotH - static_cast<int>(std::lround(level / yMax * plotH)); };

  for (const auto& [from, to] : t.breaks()) c.Fill(X(from), top, X(to), top + plotH, kAway);
  for (double x = 0; x <= xMax + 1e-9; x += xStep) {
    const int px = X(x * unit);
    c.Fill(px, top, px + 1, top + plotH, kGrid);
    const std::string label = Number(x);
    c.Text(px - Raster::TextWidth(label, 2) / 2, top + plotH + 8, label, 2, kAxis);
  }
  for (double y = 0; y <= yMax + 1e-9; y += levelStep) {
    const int py = Y(y);
    c.Fill(left, py, left + plotW, py + 1, kGrid);
    const std::string label = Number(y);
    c.Text(left - 8 - Raster::TextWidth(label, 2), py - 5, label, 2, kAxis);
  }
  c.Fill(left - 1, top, left + 1, top + plotH + 1, kAxis);
  c.Fill(left - 1, top + plotH, left + plotW, top + plotH + 2, kAxis);
  const std::string xTitle = inHours ? "HOURS" : "MINUTES";
  c.Text(left + (plotW - Raster::TextWidth(xTitle, 2)) / 2, kReportPlotHeight - 24, xTitle, 2, kAxis);
  c.Text(8, 4, "LEVEL", 2, kAxis);

  // The level holds between samples, so the line steps: along, then up.
  const auto& s = t.samples();
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const int x0 = X(s[i].clockMinutes), x1 = X(s[i + 1].clockMinutes);
    const int y0 = Y(s[i].level), y1 = Y(s[i + 1].level);
    c.Fill(x0, y0 - 1, x1 + 1, y0 + 1, kLine);
    c.Fill(x1 - 1, std::min(y0, y1) - 1, x1 + 1, std::max(y0, y1) + 1, kLine);
  }
  return WritePng(path, kReportPlotWidth, kReportPlotHeight, c.data(), error);
}

}  // namespace

std::string ValidateReportOptions(const ReportOptions& o) {
  if (o.file.empty()) return "the report needs a file for its table";
  for (const NumberFlag& f : kFlags) {
    if (!InRange(f, o.*f.field)) return Range(f);
  }
  if (!(o.frameSeconds > 0 && o.frameSeconds <= Scene::kMaxDelta)) {
    return "the report's frames must be longer than 0 and at most 1/3 s";
  }
  return "";
}

bool IsReportFlag(const std::string& flag) {
  return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const NumberFlag& f) { return flag == f.name; });
}

bool ParseReportFlag(ReportOptions& options, const std::string& flag, const std::string& value) {
  for (const NumberFlag& f : kFlags) {
    if (flag != f.name) continue;
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(value, &used);
    } catch (const std::exception&) {
      throw std::invalid_argument(Range(f));
    }
    if (used != value.size() || !InRange(f, v)) throw std::invalid_argument(Range(f));
    options.*f.field = v;
    return true;
  }
  return false;
}

std::string PlotPath(const std::string& csvFile) {
  std::filesystem::path p(csvFile);
  if (p.extension() == ".png") return csvFile + ".png";
  return p.replace_extension(".png").string();
}

bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log) {
  if (std::string why = ValidateReportOptions(options); !why.empty()) {
    log << "report: " << why << '\n';
    return false;
  }
  FakeClock* fake = session.fakeClock();
  if (!fake) {
    log << "report: the breaks need the game's fake clock\n";
    return false;
  }
  // Opened before playing, so that a bad path costs nothing.
  std::ofstream csv(options.file, std::ios::trunc);
  if (!csv) {
    log << "report: cannot write " << options.file << '\n';
    return false;
  }
  csv << "play_minutes,clock_minutes,level,money,money_log10,exp,exp_needed,ships,island\n";

  const double dt = options.frameSeconds;
  const double end = options.hours * 3600;
  const double sessionLength = options.playMinutes * 60;
  const double away = options.awayMinutes * 60;
  const double every = options.sampleMinutes * 60;
  Bot bot;
  Tracker tracker;
  // Times are counted in frames and breaks, so that sums of small steps
  // never drift past a boundary.
  constexpr double kEps = 1e-6;
  long long frames = 0;
  int breaks = 0;
  auto play = [&] { return static_cast<double>(frames) * dt; };
  auto clock = [&] { return play() + breaks * away; };
  double nextBot = 0, nextTrack = kTrackEvery, nextSample = every, nextBreak = sessionLength, lastRow = -1;
  bool awayAtEnd = false;
  auto sample = [&] {
    Scene& scene = session.scene();
    const double at = awayAtEnd ? end : clock();
    Row(csv, scene, play(), at);
    tracker.Point(at, Island::Instance(scene).Level());
    lastRow = at;
  };
  tracker.Level(Island::Instance(session.scene()).Level(), 0, 0);
  tracker.Piers(session.scene(), 0, 0);
  sample();
  while (clock() + kEps < end) {
    if (away > 0 && play() + kEps >= nextBreak) {
      nextBreak += sessionLength;
      // Away until the end: nothing more happens to record.
      if (clock() + away + kEps >= end) {
        awayAtEnd = true;
        break;
      }
      // Closed as a player closes the app, and opened again later.
      session.scene().NotifyPause(true);
      session.scene().NotifyQuit();
      fake->AdvanceSeconds(away);
      tracker.Break(clock(), clock() + away);
      ++breaks;
      session.Restart(false);
      bot = Bot();
      continue;
    }
    session.Step(dt);
    ++frames;
    Scene& scene = session.scene();
    tracker.Level(Island::Instance(scene).Level(), play(), clock());
    if (play() + kEps >= nextBot) {
      bot.Act(scene);
      nextBot = std::max(nextBot + kBotEvery, play());
    }
    if (play() + kEps >= nextTrack) {
      tracker.Piers(scene, play(), clock());
      nextTrack = std::max(nextTrack + kTrackEvery, play());
    }
    if (play() + kEps >= nextSample) {
      sample();
      nextSample += every;
    }
  }
  const double endClock = awayAtEnd ? end : clock();
  if (lastRow + kEps < endClock) sample();
  csv.flush();
  if (!csv) {
    log << "report: writing " << options.file << " failed\n";
    return false;
  }

  Island& island = Island::Instance(session.scene());
  char head[200];
  std::snprintf(head, sizeof head,
                "balance report: %g game hours, %s of play in sessions of %g minutes, %d breaks of %g minutes "
                "away; frames of %.4f s\n",
                options.hours, Clock(play()).c_str(), options.playMinutes, breaks, options.awayMinutes, dt);
  log << head;
  tracker.Summary(log, island.Level());
  log << "end: level " << island.Level() << ", money " << island.Money().ToString() << ", ships "
      << CountShips(session.scene()) << '\n';
  log << "table: " << options.file << '\n';
  const std::string plot = PlotPath(options.file);
  std::string error;
  if (!WritePlot(plot, tracker, endClock / 60, &error)) {
    log << "report: " << error << '\n';
    return false;
  }
  log << "plot: " << plot << '\n';
  return true;
}

}  // namespace cove
