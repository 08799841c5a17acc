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
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/bot.h"
#include "app/game_session.h"
#include "core/island.h"
#include "core/island_levels.h"
#include "core/renown.h"
#include "engine/scene.h"
#include "fleet/island_controller.h"
#include "model/pier_record.h"
#include "render/sdl_drawer.h"
#include "render/text_raster.h"
#include "rewards/offline_reward.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {

namespace {

constexpr double kBotEvery = Bot::kRoundSeconds;  // seconds of play between the bot's rounds
constexpr double kTrackEvery = 1.0;  // and between two looks at the piers
constexpr int kMilestones[] = {5, 10, 25, 50, 75, 100, 200, 500};
constexpr double kFirstSession = 10 * 60;  // seconds of play: the first impression
constexpr int64_t kNightAway = 8 * 3600;    // seconds: a night away, against a session's earnings

// One row drives both ways into the options: ParseReportFlag writes through `field` and
// ValidateReportOptions reads through it, so a flag's bounds live in one place.
struct NumberFlag {
  const char* name;
  double ReportOptions::*field;
  double min;
  bool minIncluded;
  double max;
};

// Only the away time may be 0, which turns breaks off in the run. A session length of 0 would
// never move the next break forward, so the loop would take break after break without playing a
// frame.
constexpr NumberFlag kFlags[] = {
    {"--hours", &ReportOptions::hours, 0, false, 10000},
    {"--play-minutes", &ReportOptions::playMinutes, 0, false, 100000},
    {"--away-minutes", &ReportOptions::awayMinutes, 0, true, 100000},
    {"--sample-minutes", &ReportOptions::sampleMinutes, 0, false, 10000},
};

// The refusal text, shared by parsing and validation, so a bad number reads the same whichever of
// them finds it.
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
  // Rounds down to whole minutes: 5400 s gives 90, shown as 1:30, and 119 s gives 0:01. The small
  // addend keeps a sum that lands a hair under a full minute from showing the minute before.
  const auto minutes = static_cast<long long>(std::floor(seconds / 60 + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

// Empty for zero, which has no logarithm; a plot reads it as missing.
std::string Log10(const BigDigit& v) {
  // The negated test also catches a NaN mantissa, as well as zero and negative amounts.
  if (!(v.Mantissa() > 0)) return "";
  char text[32];
  // Mantissa and exponent are taken apart, so an amount too large for a double still has a finite
  // logarithm. Mantissa 1.5 with exponent 3 gives 0.1761 + 3 = 3.1761.
  std::snprintf(text, sizeof text, "%.4f", std::log10(v.Mantissa()) + static_cast<double>(v.Exponent()));
  return text;
}

// Six significant digits by way of a double, for amounts the table wants as ordinary numbers
// rather than display texts.
std::string Plain(const BigDigit& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v.ToDouble());
  return text;
}

// A display text may one day carry a comma; the CSV keeps it one field.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  // A quote inside a quoted field is doubled, so a"b is written as "a""b".
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

bool Owned(const PierManager& p) { return p.Record().shipExist(); }

struct Moment {
  double play = -1, clock = -1;  // seconds; -1 never
  int32_t level = 0;
  bool seen() const { return play >= 0; }
};

// The first time each thing happened to one ship. Tracker::Piers fills a moment once and leaves it
// alone afterwards, also across restarts of the game.
struct ShipTimes {
  std::string name;
  int32_t island = 1;
  int32_t openLevel = 0;
  bool black = false;
  std::string price;
  // Set when the look made before the first frame already finds the ship owned; the summary then
  // prints no times for it.
  bool ownedAtStart = false;
  Moment open, affordable, bought;
};

struct Sample {
  double clockMinutes;
  int32_t level;
  double moneyLog10;  // NaN for no money at all
};

// A purchase after which nothing was ever left to buy on the island in view.
constexpr double kNothingLeft = -2;

// A purchase with the state at that moment. The row is added before its following wait is known;
// EndWait or Finish fills `waitAfter` in later.
struct PurchaseRow {
  Purchase what;
  double play, clock;
  int32_t level;
  double waitAfter = -1;  // seconds of play until the next affordable one; -1 unknown yet
};

// A session's end: the money it earned (the offline reward it collected
// aside) and what eight hours away would pay from there, on COLLECT.
struct SessionPay {
  double play = 0;  // seconds of play at its end
  int32_t level = 1;
  BigDigit earned, night;
  // night / earned; infinite for a session that earned nothing.
  double ratio() const {
    if (!(earned > BigDigit::zero)) return HUGE_VAL;
    if (!(night > BigDigit::zero)) return 0;
    return std::pow(10.0, std::log10(night.Mantissa()) - std::log10(earned.Mantissa()) +
                              static_cast<double>(night.Exponent() - earned.Exponent()));
  }
};

// The session's money: what it rose by over each frame and each round of
// the bot, less what the offline window paid in it. A purchase lowers the
// money and earns nothing.
class SessionEarnings {
 public:
  void Begin(Scene& scene) {
    Find(scene);
    earned_ = BigDigit::zero;
  }
  void Before(Scene& scene) {
    if (&scene != of_ || !offline_) Find(scene);  // the game started again within the session
    money_ = Island::Instance(scene).Money();
    paid_ = Paid();
  }
  void After(Scene& scene) {
    if (&scene != of_ || !offline_) return;  // a new scene's money is no rise of the old one's
    const BigDigit rise = Island::Instance(scene).Money() - money_ - (Paid() - paid_);
    if (rise > BigDigit::zero) earned_ += rise;
  }
  const BigDigit& earned() const { return earned_; }
  BigDigit Night() const { return offline_ ? offline_->IslandsMoney(kNightAway) : BigDigit::zero; }

 private:
  void Find(Scene& scene) {
    of_ = &scene;
    offline_ = {};
    scene.ForEachObject([&](GameObject& o) {
      if (auto* r = o.GetComponent<OfflineReward>(); r && !offline_) offline_ = Ref<OfflineReward>(r);
    });
  }
  BigDigit Paid() const { return offline_ ? offline_->paid() : BigDigit::zero; }
  const Scene* of_ = nullptr;
  Ref<OfflineReward> offline_;
  BigDigit earned_, money_, paid_;
};

// The level blocks the sessions are summed up in: 1-24, 25-49, ...
int32_t SessionBlock(int32_t level) { return std::max(level, 1) / IslandLevels::kLevelsPerIsland; }
std::string BlockName(int32_t block) {
  return std::to_string(std::max(block * IslandLevels::kLevelsPerIsland, 1)) + "-" +
         std::to_string((block + 1) * IslandLevels::kLevelsPerIsland - 1);
}
// A ratio as it reads: two figures, "inf" for a session that earned nothing.
std::string RatioForm(double r) {
  if (std::isinf(r)) return "inf";
  char text[32];
  std::snprintf(text, sizeof text, r < 10 ? "%.2g" : "%.0f", r);
  return text;
}

// NaN and not 0 for no money, since 0 is the logarithm of an amount of 1. DrawPanel leaves a gap
// wherever it meets NaN.
double MoneyLog10(const BigDigit& v) {
  if (!(v.Mantissa() > 0)) return std::nan("");
  return std::log10(v.Mantissa()) + static_cast<double>(v.Exponent());
}

// Seconds as m:ss, the form the waits are given in.
std::string Seconds(double seconds) {
  // Rounds to the nearest second, where Clock rounds down: 89.6 s becomes 90 and prints as 1:30.
  // Negative input counts as 0.
  const auto whole = static_cast<long long>(std::lround(std::max(seconds, 0.0)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

const char* Kind(Purchase::Kind k) {
  switch (k) {
    case Purchase::Kind::Ship: return "ship";
    case Purchase::Kind::Detail: return "detail";
    case Purchase::Kind::Upgrade: return "upgrade";
  }
  return "";
}

std::string Price(const Purchase& p) { return p.price.ToString() + (p.marks ? " mark" : ""); }

// What the run has seen so far: milestones, piers, and the plot's points.
// One voyage: when it began (play and clock) and when it reached each
// milestone, on the run's own times.
struct Voyage {
  Moment start;
  float renown = 1;
  std::array<Moment, std::size(kMilestones)> levels{};
};

class Tracker {
 public:
  void Level(int32_t level, double play, double clock) {
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
      if (level >= kMilestones[i] && !voyages_.back().levels[i].seen()) voyages_.back().levels[i] = {play, clock, level};
    }
    maxLevel_ = std::max(maxLevel_, level);
  }
  // A new voyage began: the milestones count again from here.
  void NewVoyage(double play, double clock, float renown) {
    Voyage v;
    v.start = {play, clock, 1};
    v.renown = renown;
    voyages_.push_back(v);
  }
  const std::vector<Voyage>& voyages() const { return voyages_; }

  // Each voyage past the first, its milestones from its own start.
  void SummaryOfVoyages(std::ostream& log) const {
    for (size_t k = 1; k < voyages_.size(); ++k) {
      const Voyage& v = voyages_[k];
      char line[200];
      std::snprintf(line, sizeof line, "voyage %zu, from %s of play (%s on the clock), renown x%.2f; times from its start:\n",
                    k + 1, Clock(v.start.play).c_str(), Clock(v.start.clock).c_str(), static_cast<double>(v.renown));
      log << line;
      for (size_t i = 0; i < std::size(kMilestones); ++i) {
        const Moment& m = v.levels[i];
        if (m.seen()) {
          std::snprintf(line, sizeof line, "  level %2d: %s of play, %s on the clock\n", kMilestones[i],
                        Clock(m.play - v.start.play).c_str(), Clock(m.clock - v.start.clock).c_str());
        } else {
          std::snprintf(line, sizeof line, "  level %2d: not reached\n", kMilestones[i]);
        }
        log << line;
      }
    }
  }

  void Piers(Scene& scene, double play, double clock) {
    Island& island = Island::Instance(scene);
    const int32_t level = island.Level();
    // The piers are built with the scene: found once per scene, not in a
    // walk of the whole tree every second.
    if (piersOf_ != &scene || !anchor_) {
      scenePiers_.clear();
      sceneGlobals_.clear();
      scene.ForEachObject([&](GameObject& o) {
        if (auto* p = o.GetComponent<PierManager>()) scenePiers_.emplace_back(p);
        if (auto* g = o.GetComponent<GlobalUpgradeButton>()) sceneGlobals_.emplace_back(g);
      });
      piersOf_ = &scene;
      anchor_ = scene.roots().empty() ? nullptr : scene.roots().front().get();
    }
    // An island whose every pier and upgrade is at its last level sells
    // nothing ever again: the end of its content, an event and not a wait.
    std::map<int32_t, bool> left;
    for (const Ref<PierManager>& ref : scenePiers_) {
      if (const PierManager* p = ref.get()) left[p->islandNumber] = left[p->islandNumber] || !p->maxLvl();
    }
    for (const Ref<GlobalUpgradeButton>& ref : sceneGlobals_) {
      if (const GlobalUpgradeButton* g = ref.get()) left[g->islandNumber] = left[g->islandNumber] || !g->max();
    }
    bool anyLeft = false;
    for (const auto& [number, some] : left) {
      anyLeft = anyLeft || some;
      if (!some && !contentEnd_[number].seen()) contentEnd_[number] = {play, clock, level};
    }
    if (!left.empty() && !anyLeft && !allContentEnd_.seen()) allContentEnd_ = {play, clock, level};
    for (const Ref<PierManager>& ref : scenePiers_) {
      PierManager* p = ref.get();
      if (!p) continue;
      ShipTimes& r = Record(*p);
      const bool owned = Owned(*p);
      if (!r.bought.seen() && owned) {
        r.bought = {play, clock, level};
        if (play == 0) r.ownedAtStart = true;
      }
      if (!PierIsOpen(*p, level)) continue;
      if (!r.open.seen()) r.open = {play, clock, level};
      if (r.affordable.seen()) continue;
      const bool can = p->black ? p->GetBlackMark() >= 1
                                : island.Money() >= BigDigit(p->startPriceMantissa, p->startPriceExponent);
      if (can || owned) r.affordable = {play, clock, level};
    }
  }

  void Point(double clockSeconds, int32_t level, const BigDigit& money) {
    samples_.push_back({clockSeconds / 60, level, MoneyLog10(money)});
  }

  // The bot's round just made: what it bought and whether anything on offer
  // can be paid now. `island` and `level` are the player's at this moment.
  void Round(const std::vector<Purchase>& bought, bool affordable, bool exhausted, double play, double clock,
             int32_t level) {
    for (const Purchase& p : bought) {
      // A purchase was affordable: whatever wait was running ends here.
      EndWait(play);
      purchases_.push_back({p, play, clock, level});
      waiting_ = true;
      current_ = {};
      current_.from = play;
      current_.island = p.island;  // the bot buys only on the island in view
      current_.level = level;
      current_.after = p.Name();
      waitOf_ = purchases_.size() - 1;
    }
    if (affordable) EndWait(play);
    // Nothing left to buy on the island in view: the wait that began is no
    // wait at all, as nothing will ever end it.
    if (exhausted && waiting_) {
      if (waitOf_ < purchases_.size()) purchases_[waitOf_].waitAfter = kNothingLeft;
      waiting_ = false;
      waitOf_ = static_cast<size_t>(-1);
    }
    if (exhausted && !viewEnd_.seen()) viewEnd_ = {play, clock, level};
  }
  void StartWaiting(int32_t island, int32_t level) {
    waiting_ = true;
    current_ = {};
    current_.island = island;
    current_.level = level;
    current_.after = "the start";
  }
  // The run's end: a wait still running is kept as far as it went.
  void Finish(double play) {
    if (!waiting_) return;
    current_.to = play;
    current_.ended = false;
    waits_.push_back(current_);
    if (waitOf_ < purchases_.size()) purchases_[waitOf_].waitAfter = current_.seconds();
    waiting_ = false;
  }

  void WriteSummaryOfPurchases(std::ostream& log) const {
    log << "purchases (play, level, island, what, price; then the wait for the next affordable one):\n";
    if (!waits_.empty() && waits_.front().after == "the start") {
      log << "  from the start: " << Seconds(waits_.front().seconds()) << " to the first\n";
    }
    for (const PurchaseRow& r : purchases_) {
      char line[200];
      const std::string name = r.what.Name();
      std::snprintf(line, sizeof line, "  %7s level %3d island %d  %-24s %-12s then %s\n", Clock(r.play).c_str(),
                    r.level, r.what.island, name.c_str(), Price(r.what).c_str(),
                    r.waitAfter == kNothingLeft ? "nothing left to buy"
                    : r.waitAfter < 0          ? "?"
                                               : Seconds(r.waitAfter).c_str());
      log << line;
    }
  }

  // One line for each island and band of levels, grouped by SummariseWaits, then one line for the
  // start of the game.
  void WriteSummaryOfWaits(std::ostream& log) const {
    log << "waits for the next affordable purchase (minutes:seconds of play):\n";
    for (const WaitGroup& g : SummariseWaits(waits_)) {
      char line[240];
      std::snprintf(line, sizeof line, "  island %d, levels %d-%d: %zu waits, median %s, longest %s%s (after %s, at %s)\n",
                    g.island, g.fromLevel, g.toLevel, g.count, Seconds(g.median).c_str(),
                    Seconds(g.longest.seconds()).c_str(), g.longest.ended ? "" : "+", g.longest.after.c_str(),
                    Clock(g.longest.from).c_str());
      log << line;
    }
    // Chosen by where the wait began, so one that starts in the ninth minute and runs past the
    // tenth counts in full. An empty `after` means that no wait was picked.
    const PurchaseWait first = LongestWaitBefore(waits_, kFirstSession);
    char line[200];
    std::snprintf(line, sizeof line, "  first %g minutes of play: longest wait %s%s (after %s, at %s)\n",
                  kFirstSession / 60, Seconds(first.seconds()).c_str(), first.ended ? "" : "+",
                  first.after.empty() ? "nothing" : first.after.c_str(), Clock(first.from).c_str());
    log << line;
  }

  void Session(const SessionPay& s) { sessions_.push_back(s); }
  const std::vector<SessionPay>& sessions() const { return sessions_; }

  void WriteSummaryOfSessions(std::ostream& log, double sessionMinutes) const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "8 hours away (COLLECT) against a %g-minute session's money (the offline reward aside), at each "
                  "session's end:\n",
                  sessionMinutes);
    log << line;
    if (sessions_.empty()) {
      log << "  no session ended within the run\n";
      return;
    }
    std::map<int32_t, std::vector<const SessionPay*>> blocks;
    for (const SessionPay& s : sessions_) blocks[SessionBlock(s.level)].push_back(&s);
    for (const auto& [block, members] : blocks) {
      const SessionPay* low = members.front();
      std::vector<double> ratios;
      for (const SessionPay* s : members) {
        ratios.push_back(s->ratio());
        if (s->ratio() < low->ratio()) low = s;
      }
      std::snprintf(line, sizeof line,
                    "  levels %s: %zu session%s, median %s, lowest %s (at %s, level %d: %s against %s)\n",
                    BlockName(block).c_str(), members.size(), members.size() == 1 ? "" : "s",
                    RatioForm(Percentile(ratios, 50)).c_str(), RatioForm(low->ratio()).c_str(),
                    Clock(low->play).c_str(), low->level, low->night.ToString().c_str(),
                    low->earned.ToString().c_str());
      log << line;
    }
  }

  void WritePurchases(std::ostream& out) const {
    out << "play_minutes,clock_minutes,level,island,kind,what,step,price,price_log10,paid_in,wait_after_seconds\n";
    for (const PurchaseRow& r : purchases_) {
      char times[64];
      std::snprintf(times, sizeof times, "%.2f,%.2f,", r.play / 60, r.clock / 60);
      char wait[32] = "";
      if (r.waitAfter >= 0) std::snprintf(wait, sizeof wait, "%.1f", r.waitAfter);
      if (r.waitAfter == kNothingLeft) std::snprintf(wait, sizeof wait, "none left");
      out << times << r.level << ',' << r.what.island << ',' << Kind(r.what.kind) << ',' << CsvField(r.what.what) << ',' << r.what.step << ','
          << CsvField(r.what.price.ToString()) << ',' << Log10(r.what.price) << ','
          << (r.what.marks ? "marks" : "money") << ',' << wait << '\n';
    }
  }

  void WriteWaits(std::ostream& out) const {
    out << "island,from_level,to_level,waits,median_seconds,longest_seconds,longest_ended,longest_after,"
           "longest_from_play_minutes\n";
    // `head` and `nums` each bring their own trailing comma, so they are joined here without one.
    auto row = [&](const std::string& head, size_t count, double median, const PurchaseWait& w) {
      char nums[128];
      std::snprintf(nums, sizeof nums, "%zu,%.1f,%.1f,%d,", count, median, w.seconds(), w.ended ? 1 : 0);
      char from[32];
      std::snprintf(from, sizeof from, "%.2f", w.from / 60);
      out << head << nums << CsvField(w.after) << ',' << from << '\n';
    };
    for (const WaitGroup& g : SummariseWaits(waits_)) {
      row(std::to_string(g.island) + ',' + std::to_string(g.fromLevel) + ',' + std::to_string(g.toLevel) + ',',
          g.count, g.median, g.longest);
    }
  }

  const std::vector<PurchaseWait>& waits() const { return waits_; }
  const std::vector<PurchaseRow>& purchases() const { return purchases_; }
  void Break(double fromClock, double toClock, double play) {
    breaks_.push_back({fromClock / 60, toClock / 60});
    breakPlays_.push_back(play / 60);
  }

  void Summary(std::ostream& log, int32_t endLevel) const {
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
      char line[160];
      if (milestones()[i].seen()) {
        std::snprintf(line, sizeof line, "level %2d: %s of play, %s on the clock\n", kMilestones[i],
                      Clock(milestones()[i].play).c_str(), Clock(milestones()[i].clock).c_str());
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
      if (r.black && !r.affordable.seen()) log << " (marks come from the wheel)";
      log << '\n';
    }
  }

  void WriteContentEnd(std::ostream& log) const {
    log << "end of content (nothing more can ever be bought):\n";
    for (const auto& [number, m] : contentEnd_) {
      char line[160];
      std::snprintf(line, sizeof line, "  island %d: at %s of play, %s on the clock, level %d\n", number,
                    Clock(m.play).c_str(), Clock(m.clock).c_str(), m.level);
      log << line;
    }
    char line[200];
    if (viewEnd_.seen()) {
      std::snprintf(line, sizeof line, "  the island in view: at %s of play, level %d\n", Clock(viewEnd_.play).c_str(),
                    viewEnd_.level);
    } else {
      std::snprintf(line, sizeof line, "  the island in view: not within the run\n");
    }
    log << line;
    if (allContentEnd_.seen()) {
      std::snprintf(line, sizeof line, "  all islands: at %s of play, level %d\n", Clock(allContentEnd_.play).c_str(),
                    allContentEnd_.level);
    } else {
      std::snprintf(line, sizeof line, "  all islands: not within the run\n");
    }
    log << line;
  }

  // The first voyage's milestones.
  const std::array<Moment, std::size(kMilestones)>& milestones() const { return voyages_.front().levels; }
  const std::map<int32_t, Moment>& contentEnd() const { return contentEnd_; }
  const Moment& viewEnd() const { return viewEnd_; }
  const Moment& allContentEnd() const { return allContentEnd_; }
  const std::vector<ShipTimes>& ships() const { return piers_; }

  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<std::pair<double, double>>& breaks() const { return breaks_; }
  // Minutes of play at which each break began.
  const std::vector<double>& breakPlays() const { return breakPlays_; }
  int32_t maxLevel() const { return maxLevel_; }

 private:
  ShipTimes& Record(const PierManager& p) {
    // Keyed by ship name and not by object, so the new piers of a restarted scene find the times
    // their predecessors collected. The size before the push is the index the new row will get.
    auto [it, added] = index_.try_emplace(p.shipName, piers_.size());
    if (added) {
      ShipTimes r;
      r.name = p.DisplayName();
      r.island = p.islandNumber;
      // Both the pier and its island can hold a ship back, so the higher of the two levels counts:
      // 5 for the pier and 10 for the island gives 10.
      r.openLevel = std::max(p.minLvl, p.islandController ? p.islandController->minLevel : 0);
      r.black = p.black;
      r.price = p.black ? "1" : BigDigit(p.startPriceMantissa, p.startPriceExponent).ToString();
      piers_.push_back(r);
    }
    // The reference holds only until the next new ship, whose push may move the rows.
    return piers_[it->second];
  }

  std::vector<Voyage> voyages_{Voyage{{0, 0, 1}}};
  std::vector<ShipTimes> piers_;
  std::map<std::string, size_t> index_;
  std::vector<Sample> samples_;
  std::vector<double> breakPlays_;
  std::vector<std::pair<double, double>> breaks_;
  int32_t maxLevel_ = 0;
  const Scene* piersOf_ = nullptr;
  Ref<GameObject> anchor_;  // null once that scene is gone
  std::vector<Ref<PierManager>> scenePiers_;
  std::vector<Ref<GlobalUpgradeButton>> sceneGlobals_;
  std::map<int32_t, Moment> contentEnd_;
  Moment viewEnd_, allContentEnd_;
  std::vector<PurchaseRow> purchases_;
  std::vector<PurchaseWait> waits_;
  std::vector<SessionPay> sessions_;
  bool waiting_ = false;
  PurchaseWait current_;
  size_t waitOf_ = static_cast<size_t>(-1);  // the purchase the running wait follows

  // Does nothing when no wait is running, so Round may call it for each purchase and once more at
  // its end.
  void EndWait(double play) {
    if (!waiting_) return;
    current_.to = play;
    waits_.push_back(current_);
    // The opening wait has the largest possible index here, which fails this test and leaves the
    // purchases alone.
    if (waitOf_ < purchases_.size()) purchases_[waitOf_].waitAfter = current_.seconds();
    waiting_ = false;
    waitOf_ = static_cast<size_t>(-1);
  }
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
    // Only active controllers can be in view, while the numbering below takes in those of every
    // pier that names one.
    if (auto* c = o.GetComponent<IslandController>(); c && c->isActiveAndEnabled()) islands.push_back(c);
    if (auto* p = o.GetComponent<PierManager>(); p && p->islandController) {
      numbers[p->islandController.get()] = p->islandNumber;
    }
  });
  const IslandController* c = OpenIslandInView(islands, level);
  // 0 stands for no island, here and below when no pier names the one found.
  if (!c) return 0;
  auto it = numbers.find(c);
  return it != numbers.end() ? it->second : 0;
}

// Writes one line of the main table. The order of the fields must match the header written in
// RunBalanceReport.
void Row(std::ostream& csv, Scene& scene, double play, double clock) {
  Island& island = Island::Instance(scene);
  char times[64];
  std::snprintf(times, sizeof times, "%.2f,%.2f,", play / 60, clock / 60);
  csv << times << island.Level() << ',' << CsvField(island.Money().ToString()) << ',' << Log10(island.Money())
      << ',' << Plain(island.Exp()) << ',' << Plain(island.GetMaxExp()) << ',' << CountShips(scene) << ','
      << IslandInView(scene) << std::endl;  // a long run shows its progress, and a killed one keeps it
}

// Who played, for the header of every summary.
std::string PlayerLine(const ReportOptions& o) {
  const PlayerProfile& p = o.player;
  char line[240];
  std::snprintf(line, sizeof line,
                "player: %s (%g island taps a second, ship taps %s, sessions of %g minutes with %g minutes away: "
                "%.3g a day)\n",
                p.name.c_str(), p.tapsPerSecond, p.shipTaps ? "on" : "off", o.playMinutes, o.awayMinutes,
                o.awayMinutes > 0 ? 1440 / (o.playMinutes + o.awayMinutes) : 1.0);
  return line;
}

// --- the plot ---------------------------------------------------------------

struct Rgba {
  uint8_t r, g, b, a;
};

// A picture of four bytes a pixel, row by row from the top, in the layout handed to WritePng.
class Raster {
 public:
  // Filling every byte with 255 makes the sheet opaque white from the start.
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255) {}

  // The right and lower edges are exclusive, so a line one pixel wide goes from px to px + 1. The
  // rectangle is cut to the picture first, and an empty or reversed one paints nothing.
  void Fill(int x0, int y0, int x1, int y1, Rgba c) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Put(x, y, c, 255);
    }
  }
  // Lays a text's coverage over the picture in colour c, its top left corner
  // at (x, y); turned a quarter left (reading upwards) when `upwards`.
  void Ink(const TextImage& t, int x, int y, Rgba c, bool upwards = false) {
    for (int ty = 0; ty < t.height; ++ty) {
      for (int tx = 0; tx < t.width; ++tx) {
        const uint8_t a = t.alpha[static_cast<size_t>(ty) * static_cast<size_t>(t.width) + static_cast<size_t>(tx)];
        if (a == 0) continue;
        if (upwards) {
          // The text's columns become rows counted from the bottom: with a width of 10, column 0
          // lands on y + 9 and column 9 on y. The turned text is as wide as it was high.
          Put(x + ty, y + t.width - 1 - tx, c, a);
        } else {
          Put(x + tx, y + ty, c, a);
        }
      }
    }
  }
  const uint8_t* data() const { return px_.data(); }

 private:
  void Put(int x, int y, Rgba c, uint8_t a) {
    // Ink doesn't clip its texts, so pixels outside the picture are dropped here, before the index
    // is computed.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
    const int k = a;
    // Weighted mix of ink and ground: 255 gives pure ink, lower values let the ground through. Ink
    // 40 over 255 at coverage 128 gives (5120 + 32385) / 255 = 147.
    p[0] = static_cast<uint8_t>((c.r * k + p[0] * (255 - k)) / 255);
    p[1] = static_cast<uint8_t>((c.g * k + p[1] * (255 - k)) / 255);
    p[2] = static_cast<uint8_t>((c.b * k + p[2] * (255 - k)) / 255);
    p[3] = 255;
  }

  int w_, h_;
  std::vector<uint8_t> px_;
};

// The smallest step from the list that gives at most `lines` grid lines.
double GridStep(double span, std::initializer_list<double> steps, int lines) {
  double last = 1;
  for (double s : steps) {
    last = s;
    // The steps must be in rising order for the first fit to be the smallest. A span of 8 with 12
    // lines allowed rejects 0.25 (32 lines) and 0.5 (16), then takes 1.
    if (span / s <= lines) return s;
  }
  // Past the end of the list the largest step is multiplied: a span of 2400 with 96 and 12 lines
  // gives 96 * 3 = 288.
  return last * std::ceil(span / (last * lines));
}

}  // namespace

std::string TickLabel(double v) {
  // As many decimals as the value needs, up to three: 1.25, not 1.2.
  char text[32];
  // Fixed decimals first, so that the trimming below always has a point to stop at: 100.000 loses
  // its decimals but not the zeros of the 100.
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative value prints as -0.000 and is trimmed to -0.
  return s == "-0" ? "0" : s;
}

namespace {

constexpr Rgba kAxis{40, 40, 40, 255}, kGrid{215, 215, 215, 255}, kAway{222, 234, 250, 255},
    kLevelLine{190, 30, 30, 255}, kMoneyLine{20, 120, 60, 255}, kIslandLine{90, 90, 160, 255},
    kEndLine{200, 120, 0, 255};
constexpr int kTextPx = 15, kTitlePx = 17;

// One panel of the plot: a value against the clock, the breaks shaded.
struct Panel {
  int top, height;          // in pixels, within the picture
  std::string title;        // over the panel
  std::string yTitle;       // along its left side
  // `yMax` must lie above `yMin`, since the drawing divides by their difference. WritePlot makes
  // it a whole number of steps, so the top grid line falls on the panel's edge.
  double yMin, yMax, yStep;
  Rgba line;
  std::string lineName;     // in the legend
  bool steps;               // the value holds between samples (a level), or moves (money)
};

// `unit` is the number of minutes in one axis unit, 60 or 1; `xMax` and `xStep` are in axis units,
// not in minutes.
struct TimeAxis {
  bool inHours;
  double unit, xMax, xStep;
};

TimeAxis AxisFor(double endClockMinutes) {
  TimeAxis a;
  // Hours once the run is long enough for them to read well, else minutes.
  a.inHours = endClockMinutes >= 120;
  a.unit = a.inHours ? 60 : 1;
  const double span = std::max(endClockMinutes / a.unit, 1e-9);
  // 600 minutes become 10 hours with a step of 1. 90 minutes stay minutes: a step of 6 would give
  // 15 lines, so 12 is taken and the axis ends at 96.
  a.xStep = GridStep(span, {0.25, 0.5, 1, 2, 3, 6, 12, 24, 48, 96}, 12);
  // Rounds up to a full step; the small subtraction keeps a span just over a whole number of steps
  // from adding an empty one.
  a.xMax = std::ceil(span / a.xStep - 1e-6) * a.xStep;
  return a;
}

// Islands opening and the end of content, as dotted lines down a panel from
// `from` to `to`, at each moment's clock or play time (`when`); drawn over
// the grid so that one on a grid line still shows.
template <class ToX>
void DrawMarks(Raster& c, TextRaster& font, int from, int to, const ToX& X, const Tracker& t, double Moment::*when) {
  auto mark = [&](const Moment& m, const std::string& label, Rgba col) {
    const int px = X(m.*when / 60);
    for (int y = from; y < to; y += 6) c.Fill(px, y, px + 1, std::min(y + 3, to), col);
    c.Ink(font.Render(label, kTextPx - 2), px + 3, from + 2, col);
  };
  for (const ShipTimes& r : t.ships()) {
    // The island's first pier opening is the island opening.
    const bool opensIsland =
        r.openLevel > 1 && IslandLevels::IslandOfLevel(r.openLevel) != IslandLevels::IslandOfLevel(r.openLevel - 1);
    if (r.open.seen() && opensIsland) mark(r.open, "island " + std::to_string(r.island), kIslandLine);
  }
  if (t.viewEnd().seen()) mark(t.viewEnd(), "nothing left to buy", kEndLine);
}

void DrawPanel(Raster& c, TextRaster& font, const Panel& p, const TimeAxis& axis, const Tracker& t) {
  constexpr int left = 80, right = 24;
  const int plotW = kReportPlotWidth - left - right;
  const int top = p.top + 56, plotH = p.height - 56 - 64;
  auto X = [&](double minutes) {
    return left + static_cast<int>(std::lround(minutes / axis.unit / axis.xMax * plotW));
  };
  auto Y = [&](double v) {
    return top + plotH - static_cast<int>(std::lround((v - p.yMin) / (p.yMax - p.yMin) * plotH));
  };
  auto centred = [&](const std::string& s, int cx, int y, int px, Rgba col) {
    const TextImage img = font.Render(s, px);
    c.Ink(img, cx - img.width / 2, y, col);
    return img;
  };

  // The breaks as a band along the top, each at least a pixel wide, so a
  // week's hundred and more stay one legible strip and none is lost.
  constexpr int kBand = 14;
  for (const auto& [from, to] : t.breaks()) c.Fill(X(from), top, std::max(X(to), X(from) + 1), top + kBand, kAway);
  // Grid lines counted, not summed, so that 0.25 steps land where they mean.
  for (int i = 0; i * axis.xStep <= axis.xMax + 1e-9; ++i) {
    const double x = i * axis.xStep;
    const int px = X(x * axis.unit);
    c.Fill(px, top, px + 1, top + plotH, kGrid);
    centred(TickLabel(x), px, top + plotH + 6, kTextPx, kAxis);
  }
  for (int i = 0; p.yMin + i * p.yStep <= p.yMax + 1e-9; ++i) {
    const double y = p.yMin + i * p.yStep;
    const int py = Y(y);
    c.Fill(left, py, left + plotW, py + 1, kGrid);
    const TextImage img = font.Render(TickLabel(y), kTextPx);
    c.Ink(img, left - 8 - img.width, py - img.height / 2, kAxis);
  }
  DrawMarks(c, font, top + kBand, top + plotH, X, t, &Moment::clock);
  c.Fill(left - 1, top, left + 1, top + plotH + 1, kAxis);
  c.Fill(left - 1, top + plotH, left + plotW, top + plotH + 2, kAxis);
  centred(axis.inHours ? "Hours on the clock (breaks included)" : "Minutes on the clock (breaks included)",
          left + plotW / 2, top + plotH + 30, kTextPx, kAxis);
  const TextImage yTitle = font.Render(p.yTitle, kTextPx);
  c.Ink(yTitle, 8, top + (plotH - yTitle.width) / 2, kAxis, true);
  c.Ink(font.Render(p.title, kTitlePx, true), left, p.top + 8, kAxis);

  // The legend, top right: the line and the shaded breaks.
  const TextImage lineName = font.Render(p.lineName, kTextPx);
  const TextImage awayName = font.Render("away (game closed): the band at the top", kTextPx);
  int lx = left + plotW - awayName.width;
  const int ly = p.top + 34;
  c.Fill(lx - 26, ly + 3, lx - 6, ly + 15, kAway);
  c.Ink(awayName, lx, ly, kAxis);
  lx -= 26 + 24 + lineName.width;
  c.Fill(lx - 26, ly + 8, lx - 6, ly + 11, p.line);
  c.Ink(lineName, lx, ly, kAxis);

  const auto& s = t.samples();
  auto value = [&](const Sample& x) { return p.steps ? static_cast<double>(x.level) : x.moneyLog10; };
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const double v0 = value(s[i]), v1 = value(s[i + 1]);
    if (std::isnan(v0) || std::isnan(v1)) continue;
    const int x0 = X(s[i].clockMinutes), x1 = X(s[i + 1].clockMinutes);
    const int y0 = Y(v0), y1 = Y(v1);
    if (p.steps) {
      // The level holds between samples, so the line steps: along, then up.
      c.Fill(x0, y0 - 1, x1 + 1, y0 + 1, p.line);
      c.Fill(x1 - 1, std::min(y0, y1) - 1, x1 + 1, std::max(y0, y1) + 1, p.line);
      continue;
    }
    // Money moves all the time: a straight line from one sample to the next,
    // but it holds while the game is closed, and the return pays at once.
    int from = x0;
    for (const auto& [away, back] : t.breaks()) {
      if (away + 1e-9 >= s[i].clockMinutes && back <= s[i + 1].clockMinutes + 1e-9) from = X(back);
    }
    c.Fill(x0, y0 - 1, from + 1, y0 + 1, p.line);
    const int n = std::max({std::abs(x1 - from), std::abs(y1 - y0), 1});
    for (int k = 0; k <= n; ++k) {
      const int x = from + (x1 - from) * k / n, y = y0 + (y1 - y0) * k / n;
      c.Fill(x - 1, y - 1, x + 1, y + 1, p.line);
    }
  }
}

// The waits against minutes of play: a dot for each, its length on a scale
// of tens (a week's waits run from a second to hours), coloured by island.
// The breaks take no play, so each is a tick in the band along the top.
void DrawWaitsPanel(Raster& c, TextRaster& font, int panelTop, int panelHeight, double endPlayMinutes,
                    const Tracker& t) {
  constexpr int left = 80, right = 24;
  constexpr Rgba kIsland[] = {{30, 110, 200, 255}, {200, 60, 30, 255}, {40, 150, 150, 255}, {120, 60, 170, 255}};
  constexpr Rgba kUnfinished{0, 0, 0, 255};
  struct Tick {
    double seconds;
    const char* label;
  };
  constexpr Tick kTicks[] = {{1, "1 s"},     {10, "10 s"}, {60, "1 min"},   {600, "10 min"},
                             {3600, "1 h"}, {36000, "10 h"}, {360000, "100 h"}};
  const int plotW = kReportPlotWidth - left - right;
  const int top = panelTop + 56, plotH = panelHeight - 56 - 64;
  const TimeAxis axis = AxisFor(endPlayMinutes);
  double longest = 1;
  for (const PurchaseWait& w : t.waits()) longest = std::max(longest, w.seconds());
  size_t ticks = 1;
  while (ticks < std::size(kTicks) && kTicks[ticks - 1].seconds < longest) ++ticks;
  const double yMax = std::log10(kTicks[ticks - 1].seconds);
  auto X = [&](double minutes) {
    return left + static_cast<int>(std::lround(minutes / axis.unit / axis.xMax * plotW));
  };
  auto Y = [&](double seconds) {
    const double v = std::log10(std::max(seconds, 1.0));
    return top + plotH - static_cast<int>(std::lround((yMax > 0 ? v / yMax : 0) * plotH));
  };

  constexpr int kBand = 14;
  c.Fill(left, top, left + plotW, top + kBand, {244, 247, 252, 255});
  for (double at : t.breakPlays()) c.Fill(X(at), top, X(at) + 1, top + kBand, {120, 150, 200, 255});
  for (int i = 0; i * axis.xStep <= axis.xMax + 1e-9; ++i) {
    const double x = i * axis.xStep;
    const int px = X(x * axis.unit);
    c.Fill(px, top + kBand, px + 1, top + plotH, kGrid);
    const TextImage img = font.Render(TickLabel(x), kTextPx);
    c.Ink(img, px - img.width / 2, top + plotH + 6, kAxis);
  }
  for (size_t i = 0; i < ticks; ++i) {
    const int py = Y(kTicks[i].seconds);
    c.Fill(left, py, left + plotW, py + 1, kGrid);
    const TextImage img = font.Render(i == 0 ? "<= 1 s" : kTicks[i].label, kTextPx);
    c.Ink(img, left - 8 - img.width, py - img.height / 2, kAxis);
  }
  DrawMarks(c, font, top + kBand, top + plotH, X, t, &Moment::play);
  c.Fill(left - 1, top, left + 1, top + plotH + 1, kAxis);
  c.Fill(left - 1, top + plotH, left + plotW, top + plotH + 2, kAxis);
  const TextImage xTitle = font.Render(axis.inHours ? "Hours of play" : "Minutes of play", kTextPx);
  c.Ink(xTitle, left + (plotW - xTitle.width) / 2, top + plotH + 30, kAxis);
  const TextImage yTitle = font.Render("Wait, log scale", kTextPx);
  c.Ink(yTitle, 8, top + (plotH - yTitle.width) / 2, kAxis, true);
  c.Ink(font.Render("Waits against the play", kTitlePx, true), left, panelTop + 8, kAxis);

  // The legend: the islands' colours, an unfinished wait, the breaks' ticks.
  int lx = left + plotW;
  const int ly = panelTop + 34;
  auto legend = [&](const std::string& name, Rgba col, int w, int h) {
    const TextImage img = font.Render(name, kTextPx);
    lx -= img.width;
    c.Ink(img, lx, ly, kAxis);
    c.Fill(lx - 6 - w, ly + 9 - h / 2, lx - 6, ly + 9 + (h + 1) / 2, col);
    lx -= 6 + w + 18;
  };
  legend("break (a tick in the band)", {120, 150, 200, 255}, 2, 12);
  legend("still waiting at the end", kUnfinished, 7, 7);
  for (int i = static_cast<int>(std::size(kIsland)); i >= 1; --i) {
    legend("island " + std::to_string(i), kIsland[i - 1], 5, 5);
  }

  for (const PurchaseWait& w : t.waits()) {
    const int x = X(w.from / 60), y = Y(w.seconds());
    if (!w.ended) {
      c.Fill(x - 3, y - 3, x + 4, y + 4, kUnfinished);
      continue;
    }
    const Rgba col = kIsland[static_cast<size_t>(std::clamp(w.island, 1, 4) - 1)];
    c.Fill(x - 2, y - 2, x + 3, y + 3, col);
  }
}

bool WritePlot(const std::string& path, const Tracker& t, double endClockMinutes, double endPlayMinutes,
               std::string* error) {
  // The font library is one for the whole program and not made for threads:
  // seeds played side by side draw their plots one at a time (two at once
  // could start it twice, or open faces together, and crash).
  static std::mutex fontLibrary;
  const std::lock_guard<std::mutex> oneAtATime(fontLibrary);
  try {
    TextRaster font;
    Raster c(kReportPlotWidth, kReportPlotHeight);
    const TimeAxis axis = AxisFor(endClockMinutes);
    const int third = kReportPlotHeight / 3;

    const double maxLevel = std::max(t.maxLevel(), 1);
    const double levelStep = GridStep(maxLevel, {1, 2, 5, 10, 25, 50}, 10);
    DrawPanel(c, font,
              {0, third, "Level against the clock", "Level", 0, std::max(levelStep, std::ceil(maxLevel / levelStep) * levelStep),
               levelStep, kLevelLine, "level", true},
              axis, t);

    double top = 0;
    for (const Sample& s : t.samples()) {
      if (!std::isnan(s.moneyLog10)) top = std::max(top, s.moneyLog10);
    }
    const double moneyStep = GridStep(std::max(top, 1.0), {1, 2, 3, 5, 10, 20, 50}, 10);
    DrawPanel(c, font,
              {third, third, "Money against the clock", "Money, log10 (3 = 1K, 6 = 1M, 9 = 1B, 12 = 1T)", 0,
               std::max(moneyStep, std::ceil(top / moneyStep) * moneyStep), moneyStep, kMoneyLine, "money held",
               false},
              axis, t);
    DrawWaitsPanel(c, font, 2 * third, third, endPlayMinutes, t);
    return WritePng(path, kReportPlotWidth, kReportPlotHeight, c.data(), error);
  } catch (const std::exception& e) {
    *error = std::string("cannot draw the plot: ") + e.what();
    return false;
  }
}

}  // namespace

std::string ValidateReportOptions(const ReportOptions& o) {
  if (o.file.empty()) return "the report needs a file for its table";
  for (const NumberFlag& f : kFlags) {
    if (!InRange(f, o.*f.field)) return Range(f);
  }
  if (o.voyages < 1 || o.voyages > 100) return "--voyages needs a whole number from 1 to 100";
  if (!(o.frameSeconds > 0 && o.frameSeconds <= Scene::kMaxDelta)) {
    return "the report's frames must be longer than 0 and at most 1/3 s";
  }
  return "";
}

bool IsReportFlag(const std::string& flag) {
  return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const NumberFlag& f) { return flag == f.name; });
}

// False means that the flag isn't one of these and belongs to someone else; a bad value throws
// instead. The option is written only after all the checks, so a throw leaves it as it was.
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
    // std::stod stops at the first character it can't use: "10x" reads as 10 with 2 of 3
    // characters used, and is refused. It also accepts "nan" and "inf", which the range check
    // turns away.
    if (used != value.size() || !InRange(f, v)) throw std::invalid_argument(Range(f));
    options.*f.field = v;
    return true;
  }
  return false;
}

std::string PlotPath(const std::string& csvFile) {
  std::filesystem::path p(csvFile);
  // Replacing the extension would give back the table's own name and the plot would overwrite it,
  // so run.png gets run.png.png, while run.csv gets run.png.
  if (p.extension() == ".png") return csvFile + ".png";
  return p.replace_extension(".png").string();
}

namespace {

std::string Beside(const std::string& csvFile, const std::string& suffix) {
  std::filesystem::path p(csvFile);
  // Only .csv is dropped; any other ending stays part of the name. run.csv leads to run-waits.csv,
  // run.txt to run.txt-waits.csv.
  const std::string stem = p.extension() == ".csv" ? p.stem().string() : p.filename().string();
  return (p.parent_path() / (stem + suffix)).string();
}

}  // namespace

std::string PurchasesPath(const std::string& csvFile) { return Beside(csvFile, "-purchases.csv"); }
std::string WaitsPath(const std::string& csvFile) { return Beside(csvFile, "-waits.csv"); }

std::vector<WaitGroup> SummariseWaits(const std::vector<PurchaseWait>& waits) {
  std::map<std::pair<int32_t, int32_t>, std::vector<const PurchaseWait*>> groups;
  for (const PurchaseWait& w : waits) {
    groups[{w.island, IslandLevels::IslandOfLevel(std::max(w.level, 1))}].push_back(&w);
  }
  std::vector<WaitGroup> out;
  for (const auto& [key, members] : groups) {
    WaitGroup g;
    g.island = key.first;
    g.fromLevel = std::max(key.second * IslandLevels::kLevelsPerIsland, 1);
    g.toLevel = (key.second + 1) * IslandLevels::kLevelsPerIsland - 1;
    g.count = members.size();
    std::vector<double> lengths;
    for (const PurchaseWait* w : members) {
      lengths.push_back(w->seconds());
      if (w->seconds() > g.longest.seconds() || lengths.size() == 1) g.longest = *w;
    }
    std::sort(lengths.begin(), lengths.end());
    const size_t n = lengths.size();
    g.median = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2;
    out.push_back(g);
  }
  return out;
}

// Compares start times, not ends. Returns a default wait, with nothing in it, when none qualifies.
PurchaseWait LongestWaitBefore(const std::vector<PurchaseWait>& waits, double play) {
  PurchaseWait longest;
  for (const PurchaseWait& w : waits) {
    if (w.from < play && w.seconds() > longest.seconds()) longest = w;
  }
  return longest;
}

namespace {

// One seed's run, its files and its summary; what it saw goes to `keep`.
bool PlayReport(GameSession& session, const ReportOptions& options, std::ostream& log, std::ostream& errors,
                Tracker* keep) {
  if (std::string why = ValidateReportOptions(options); !why.empty()) {
    errors << "corsair-cove: report: " << why << '\n';
    return false;
  }
  // The bot plays with the still screen, as a player who switched the sea's
  // motion off: the motion takes no press and changes no rule (a test plays
  // the same with it and without it), and it is a fifth of a frame's work.
  session.SetReducedMotion(true);
  FakeClock* fake = session.fakeClock();
  if (!fake) {
    errors << "corsair-cove: report: the breaks need the game's fake clock\n";
    return false;
  }
  // Opened before playing, so that a bad path costs nothing.
  std::ofstream csv(options.file, std::ios::trunc);
  if (!csv) {
    errors << "corsair-cove: report: cannot write " << options.file << '\n';
    return false;
  }
  std::ofstream purchases(PurchasesPath(options.file), std::ios::trunc);
  std::ofstream waits(WaitsPath(options.file), std::ios::trunc);
  for (const auto& [out, name] : {std::pair<std::ofstream*, std::string>{&purchases, PurchasesPath(options.file)},
                                  {&waits, WaitsPath(options.file)}}) {
    if (!*out) {
      errors << "corsair-cove: report: cannot write " << name << '\n';
      return false;
    }
  }
  csv << "play_minutes,clock_minutes,level,money,money_log10,exp,exp_needed,ships,island\n";

  const double dt = options.frameSeconds;
  const double end = options.hours * 3600;
  const double sessionLength = options.playMinutes * 60;
  const double away = options.awayMinutes * 60;
  const double every = options.sampleMinutes * 60;
  Tracker tracker;
  std::vector<Purchase> bought;  // in the bot's round under way
  int voyage = 1;  // the one under way
  auto newBot = [&] {
    Bot b(options.player);
    b.onPurchase = [&](const Purchase& p) { bought.push_back(p); };
    b.sailOn = voyage < options.voyages;
    return b;
  };
  Bot bot = newBot();
  // What the bots of all the sessions did with the finger.
  long long presses = 0, refused = 0, drags = 0, swipes = 0, dragsRefused = 0;
  auto count = [&] {
    presses += bot.presses();
    refused += bot.refused();
    drags += bot.drags();
    swipes += bot.swipes();
    dragsRefused += bot.dragsRefused();
  };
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
    tracker.Point(at, Island::Instance(scene).Level(), Island::Instance(scene).Money());
    lastRow = at;
  };
  tracker.Level(Island::Instance(session.scene()).Level(), 0, 0);
  tracker.Piers(session.scene(), 0, 0);
  tracker.StartWaiting(1, Island::Instance(session.scene()).Level());
  SessionEarnings earnings;
  earnings.Begin(session.scene());
  sample();
  while (clock() + kEps < end) {
    if (away > 0 && play() + kEps >= nextBreak) {
      nextBreak += sessionLength;
      tracker.Session({play(), Island::Instance(session.scene()).Level(), earnings.earned(), earnings.Night()});
      // Away until the end: nothing more happens to record.
      if (clock() + away + kEps >= end) {
        // Still away when the run ends: that break is shaded too.
        tracker.Break(clock(), end, play());
        awayAtEnd = true;
        break;
      }
      // Closed as a player closes the app, and opened again later.
      session.scene().NotifyPause(true);
      session.scene().NotifyQuit();
      fake->AdvanceSeconds(away);
      tracker.Break(clock(), clock() + away, play());
      ++breaks;
      session.Restart(false);
      count();
      bot = newBot();
      earnings.Begin(session.scene());
      continue;
    }
    earnings.Before(session.scene());
    const int32_t levelBefore = Island::Instance(session.scene()).Level();
    session.Step(dt);
    ++frames;
    Scene& scene = session.scene();
    earnings.After(scene);
    // Only a new voyage takes the level back down: it began this frame.
    if (Island::Instance(scene).Level() < levelBefore) {
      ++voyage;
      bot.sailOn = voyage < options.voyages;
      tracker.NewVoyage(play(), clock(), Renown::Of(Island::Instance(scene)));
    }
    tracker.Level(Island::Instance(scene).Level(), play(), clock());
    if (play() + kEps >= nextBot) {
      bought.clear();
      earnings.Before(scene);
      bot.Act(scene);
      earnings.After(scene);
      tracker.Round(bought, bot.affordable(), bot.islandExhausted(), play(), clock(), Island::Instance(scene).Level());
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
  // A whole session that ended with the run.
  if (away > 0 && !awayAtEnd && play() + kEps >= nextBreak) {
    tracker.Session({play(), Island::Instance(session.scene()).Level(), earnings.earned(), earnings.Night()});
  }
  count();
  const double endClock = awayAtEnd ? end : clock();
  if (lastRow + kEps < endClock) sample();
  tracker.Finish(play());
  tracker.WritePurchases(purchases);
  tracker.WriteWaits(waits);
  for (const auto& [out, name] : {std::pair<std::ofstream*, std::string>{&csv, options.file},
                                  {&purchases, PurchasesPath(options.file)},
                                  {&waits, WaitsPath(options.file)}}) {
    out->flush();
    if (!*out) {
      errors << "corsair-cove: report: writing " << name << " failed\n";
      return false;
    }
  }

  Island& island = Island::Instance(session.scene());
  log << PlayerLine(options);
  char head[200];
  std::snprintf(head, sizeof head,
                "balance report: %g game hours, %s of play in sessions of %g minutes, %d breaks of %g minutes "
                "away; frames of %.4f s\n",
                options.hours, Clock(play()).c_str(), options.playMinutes, breaks, options.awayMinutes, dt);
  log << head;
  if (options.voyages > 1) {
    log << "voyages: " << tracker.voyages().size() << " played of " << options.voyages
        << " (a new one as soon as it is offered)\n";
  }
  tracker.Summary(log, island.Level());
  tracker.SummaryOfVoyages(log);
  tracker.WriteSummaryOfPurchases(log);
  tracker.WriteSummaryOfWaits(log);
  tracker.WriteSummaryOfSessions(log, options.playMinutes);
  tracker.WriteContentEnd(log);
  log << "end: level " << island.Level() << ", money " << island.Money().ToString() << ", ships "
      << CountShips(session.scene()) << '\n';
  log << "the finger: " << presses << " presses, " << drags << " drags (" << swipes
      << " swipes of the ship window's pages); refused: " << refused << " presses, " << dragsRefused << " drags\n";
  log << "table: " << options.file << '\n';
  log << "purchases: " << PurchasesPath(options.file) << '\n';
  log << "waits: " << WaitsPath(options.file) << '\n';
  const std::string plot = PlotPath(options.file);
  std::string error;
  if (!WritePlot(plot, tracker, endClock / 60, play() / 60, &error)) {
    errors << "corsair-cove: report: " << error << '\n';
    return false;
  }
  log << "plot: " << plot << '\n';
  if (keep) *keep = std::move(tracker);
  return true;
}

}  // namespace

bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log) {
  return PlayReport(session, options, log, log, nullptr);
}

bool RunBalanceReport(GameSession& session, const ReportOptions& options, std::ostream& log, std::ostream& errors) {
  return PlayReport(session, options, log, errors, nullptr);
}

void SetPlayer(ReportOptions& options, const PlayerProfile& player) {
  options.player = player;
  options.playMinutes = player.sessionMinutes;
  options.awayMinutes = player.awayMinutes;
}

std::string SeedPath(const std::string& csvFile, int seed) {
  return Beside(csvFile, "-seed" + std::to_string(seed) + ".csv");
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const double at = p / 100 * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(std::floor(at));
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

namespace {

// What many seeds saw, for the medians and their spread.
struct SeedsSeen {
  std::vector<Tracker> runs;
  bool ok = true;
};

SeedsSeen PlaySeeds(const SessionOptions& base, const ReportOptions& options, std::ostream& log) {
  const int n = options.seeds;
  SeedsSeen seen;
  seen.runs.resize(static_cast<size_t>(n));
  std::vector<std::string> logs(static_cast<size_t>(n));
  std::vector<char> ok(static_cast<size_t>(n), 0);
  // One thread a seed, each with a session and a scene of its own: the game
  // keeps nothing between scenes, so they share nothing that changes.
  auto one = [&](int i) {
    std::ostringstream out;
    try {
      SessionOptions s = base;
      s.seed = base.seed + static_cast<uint64_t>(i);
      s.memoryStore = true;
      s.dataDir.clear();
      s.fakeClock = true;
      GameSession session(s);
      ReportOptions o = options;
      o.seeds = 1;
      if (n > 1) o.file = SeedPath(options.file, i);
      ok[static_cast<size_t>(i)] = PlayReport(session, o, out, out, &seen.runs[static_cast<size_t>(i)]);
    } catch (const std::exception& e) {
      out << "corsair-cove: report: seed " << i << ": " << e.what() << '\n';
    }
    logs[static_cast<size_t>(i)] = out.str();
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (int from = 0; from < n; from += static_cast<int>(cores)) {
    std::vector<std::thread> threads;
    for (int i = from; i < std::min(n, from + static_cast<int>(cores)); ++i) threads.emplace_back(one, i);
    for (std::thread& t : threads) t.join();
  }
  for (int i = 0; i < n; ++i) {
    if (!ok[static_cast<size_t>(i)]) {
      log << logs[static_cast<size_t>(i)];
      seen.ok = false;
    }
  }
  // One seed: its own summary, as it always was.
  if (n == 1) log << logs[0];
  return seen;
}

// "1:02 [0:58-1:10]": the median and the 10th to 90th percentiles.
std::string Spread(const std::vector<double>& values, std::string (*form)(double)) {
  if (values.empty()) return "never";
  return form(Percentile(values, 50)) + " [" + form(Percentile(values, 10)) + "-" + form(Percentile(values, 90)) +
         "]";
}

std::string ClockForm(double s) { return Clock(s); }
std::string SecondsForm(double s) { return Seconds(s); }

// The lines of the many-seed summary, as label and value, so that two
// scene files can stand side by side.
std::vector<std::pair<std::string, std::string>> SpreadLines(const SeedsSeen& seen) {
  std::vector<std::pair<std::string, std::string>> lines;
  const size_t n = seen.runs.size();
  auto reached = [&](size_t k) { return k == n ? std::string() : " (" + std::to_string(k) + " of " + std::to_string(n) + " seeds)"; };
  for (size_t i = 0; i < std::size(kMilestones); ++i) {
    std::vector<double> play, clock;
    for (const Tracker& t : seen.runs) {
      if (t.milestones()[i].seen()) {
        play.push_back(t.milestones()[i].play);
        clock.push_back(t.milestones()[i].clock);
      }
    }
    lines.emplace_back("level " + std::to_string(kMilestones[i]) + ", play",
                       Spread(play, ClockForm) + reached(play.size()));
    lines.emplace_back("level " + std::to_string(kMilestones[i]) + ", clock", Spread(clock, ClockForm));
  }
  std::map<int32_t, std::vector<double>> ends;
  std::vector<double> view, all;
  for (const Tracker& t : seen.runs) {
    for (const auto& [island, m] : t.contentEnd()) {
      if (m.seen()) ends[island].push_back(m.play);
    }
    if (t.viewEnd().seen()) view.push_back(t.viewEnd().play);
    if (t.allContentEnd().seen()) all.push_back(t.allContentEnd().play);
  }
  for (const auto& [island, plays] : ends) {
    lines.emplace_back("island " + std::to_string(island) + " sold out, play", Spread(plays, ClockForm) + reached(plays.size()));
  }
  lines.emplace_back("nothing left in view, play", Spread(view, ClockForm) + reached(view.size()));
  lines.emplace_back("nothing left anywhere, play", Spread(all, ClockForm) + reached(all.size()));
  std::map<std::pair<int32_t, int32_t>, std::pair<std::vector<double>, std::vector<double>>> groups;
  std::vector<double> first;
  for (const Tracker& t : seen.runs) {
    for (const WaitGroup& g : SummariseWaits(t.waits())) {
      auto& [medians, longest] = groups[{g.island, g.fromLevel}];
      medians.push_back(g.median);
      longest.push_back(g.longest.seconds());
    }
    first.push_back(LongestWaitBefore(t.waits(), kFirstSession).seconds());
  }
  for (const auto& [key, values] : groups) {
    const std::string head = "waits, island " + std::to_string(key.first) + " levels " +
                             std::to_string(key.second) + "-" +
                             std::to_string((IslandLevels::IslandOfLevel(std::max(key.second, 0)) + 1) *
                                                IslandLevels::kLevelsPerIsland - 1);
    lines.emplace_back(head + ": median", Spread(values.first, SecondsForm) + reached(values.first.size()));
    lines.emplace_back(head + ": longest", Spread(values.second, SecondsForm));
  }
  lines.emplace_back("longest wait of the first 10 minutes", Spread(first, SecondsForm));
  // The lowest a night away paid against a session, per block of levels and
  // over the whole run: the night should never pay less.
  std::map<int32_t, std::vector<double>> lowest;
  std::vector<double> lowestOfAll;
  for (const Tracker& t : seen.runs) {
    std::map<int32_t, double> low;
    double all = HUGE_VAL;
    for (const SessionPay& s : t.sessions()) {
      auto [it, added] = low.try_emplace(SessionBlock(s.level), s.ratio());
      if (!added) it->second = std::min(it->second, s.ratio());
      all = std::min(all, s.ratio());
    }
    for (const auto& [block, r] : low) lowest[block].push_back(r);
    if (!t.sessions().empty()) lowestOfAll.push_back(all);
  }
  for (const auto& [block, values] : lowest) {
    lines.emplace_back("8 h away / a session, levels " + BlockName(block) + ": lowest",
                       Spread(values, RatioForm) + reached(values.size()));
  }
  lines.emplace_back("8 h away / a session, whole run: lowest", Spread(lowestOfAll, RatioForm));
  // Each voyage past the first: its milestones from its own start, and how
  // long its level 100 took against the first voyage's.
  size_t voyages = 1;
  for (const Tracker& t : seen.runs) voyages = std::max(voyages, t.voyages().size());
  for (size_t k = 1; k < voyages; ++k) {
    const std::string head = "voyage " + std::to_string(k + 1);
    std::vector<double> starts;
    for (const Tracker& t : seen.runs) {
      if (t.voyages().size() > k) starts.push_back(t.voyages()[k].start.play);
    }
    lines.emplace_back(head + " begins, play", Spread(starts, ClockForm) + reached(starts.size()));
    for (size_t i = 0; i < std::size(kMilestones); ++i) {
      std::vector<double> play, clock;
      for (const Tracker& t : seen.runs) {
        if (t.voyages().size() <= k) continue;
        const Voyage& v = t.voyages()[k];
        if (!v.levels[i].seen()) continue;
        play.push_back(v.levels[i].play - v.start.play);
        clock.push_back(v.levels[i].clock - v.start.clock);
      }
      if (play.empty()) continue;
      lines.emplace_back(head + ", level " + std::to_string(kMilestones[i]) + ", play",
                         Spread(play, ClockForm) + reached(play.size()));
      lines.emplace_back(head + ", level " + std::to_string(kMilestones[i]) + ", clock", Spread(clock, ClockForm));
    }
    // Per seed, the share; the seeds whose both voyages reached level 100.
    const size_t at100 = static_cast<size_t>(std::find(std::begin(kMilestones), std::end(kMilestones), 100) -
                                             std::begin(kMilestones));
    std::vector<double> shares;
    for (const Tracker& t : seen.runs) {
      if (t.voyages().size() <= k) continue;
      const Voyage& first = t.voyages()[0];
      const Voyage& v = t.voyages()[k];
      if (!first.levels[at100].seen() || !v.levels[at100].seen()) continue;
      shares.push_back(100 * (v.levels[at100].play - v.start.play) / (first.levels[at100].play - first.start.play));
    }
    lines.emplace_back(head + ", play to level 100 against the first voyage's",
                       Spread(shares, [](double v) {
                         char text[32];
                         std::snprintf(text, sizeof text, "%.0f %%", v);
                         return std::string(text);
                       }) + reached(shares.size()));
  }
  std::vector<double> endLevels;
  for (const Tracker& t : seen.runs) endLevels.push_back(t.maxLevel());
  lines.emplace_back("level at the end",
                     Spread(endLevels, [](double v) { return std::to_string(static_cast<int>(std::lround(v))); }));
  return lines;
}

std::string SeedsLine(const SessionOptions& base, const ReportOptions& o) {
  return "seeds " + std::to_string(base.seed) + "-" + std::to_string(base.seed + static_cast<uint64_t>(o.seeds) - 1) +
         ": median [10th-90th percentile]; times h:mm of play or on the clock, waits m:ss of play\n";
}

}  // namespace

bool RunBalanceReports(const SessionOptions& base, const ReportOptions& options, std::ostream& log) {
  if (std::string why = ValidateReportOptions(options); !why.empty()) {
    log << "corsair-cove: report: " << why << '\n';
    return false;
  }
  const SeedsSeen seen = PlaySeeds(base, options, log);
  if (!seen.ok) return false;
  if (options.seeds == 1) return true;
  log << PlayerLine(options);
  char head[160];
  std::snprintf(head, sizeof head, "balance report over %d seeds, %g game hours each\n", options.seeds, options.hours);
  log << head << SeedsLine(base, options);
  for (const auto& [label, value] : SpreadLines(seen)) log << "  " << label << ": " << value << '\n';
  log << "each seed's files: " << SeedPath(options.file, 0) << " ... " << SeedPath(options.file, options.seeds - 1)
      << '\n';
  return true;
}

bool RunBalanceComparison(const SessionOptions& base, const ReportOptions& options, const std::string& sceneA,
                          const std::string& sceneB, std::ostream& log) {
  if (std::string why = ValidateReportOptions(options); !why.empty()) {
    log << "corsair-cove: report: " << why << '\n';
    return false;
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> sides;
  for (const auto& [scene, suffix] : {std::pair{sceneA, "-a.csv"}, std::pair{sceneB, "-b.csv"}}) {
    SessionOptions s = base;
    s.sceneFile = scene;
    s.sceneText.clear();
    ReportOptions o = options;
    o.file = Beside(options.file, suffix);
    std::ostringstream quiet;
    const SeedsSeen seen = PlaySeeds(s, o, quiet);
    if (!seen.ok) {
      log << quiet.str();
      return false;
    }
    sides.push_back(SpreadLines(seen));
  }
  log << PlayerLine(options);
  log << "comparison over " << options.seeds << " seeds, " << options.hours << " game hours each\n"
      << SeedsLine(base, options);
  log << "  A: " << sceneA << "\n  B: " << sceneB << '\n';
  char line[400];
  std::snprintf(line, sizeof line, "  %-44s %-34s %s\n", "", "A", "B");
  log << line;
  // The lines of both sides, matched by label (a milestone one side never
  // reached is still a line on the other).
  std::vector<std::string> labels;
  for (const auto& side : sides) {
    for (const auto& [label, value] : side) {
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
  }
  auto find = [](const auto& side, const std::string& label) {
    for (const auto& [l, v] : side) {
      if (l == label) return v;
    }
    return std::string("-");
  };
  for (const std::string& label : labels) {
    std::snprintf(line, sizeof line, "  %-44s %-34s %s\n", label.c_str(), find(sides[0], label).c_str(),
                  find(sides[1], label).c_str());
    log << line;
  }
  return true;
}

}  // namespace cove
