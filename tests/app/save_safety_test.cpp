// The save under rough handling: the game killed at random moments while it
// plays, saves edited into nonsense or damaged on disk, the clock moved by
// decades, and a week of play watched for leaks and growth.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/bot.h"
#include "app/game_session.h"
#include "core/event_manager.h"
#include "core/island.h"
#include "core/island_levels.h"
#include "engine/fields.h"
#include "engine/platform/sqlite_preferences.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "fleet/ship.h"
#include "ui/window_base.h"
#include "fleet/bonus_point.h"
#include "ui/flying_text.h"
#include "rewards/flying_wheel_reward.h"
#include "rewards/offline_reward.h"
#include "support/faults.h"
#include "support/temp_dir.h"
#include "support/watched_preferences.h"
#include "upgrades/pier_manager.h"
#include "world/particle_destroyer.h"
#include "world/text_on_click_behavior.h"

namespace cove {
namespace {

namespace fs = std::filesystem;
using testing::PrefWrite;
using testing::TempDir;
using testing::WatchedPreferences;

const DateTime kStart = *DateTime::From(2026, 3, 7, 12, 0, 0);

// --- What the store holds, as the test's own model -----------------------

// A value and the write that put it there (writes are numbered in the order
// they returned).
struct Held {
  PrefValue value;
  long write = 0;
};
using Model = std::map<std::string, Held, std::less<>>;

bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  // Bit for bit, so that a NaN equals itself.
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::string Show(const PrefValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9gf", static_cast<double>(*f));
    return buf;
  }
  return '"' + std::get<std::string>(v) + '"';
}

void Apply(Model& m, const std::vector<PrefWrite>& writes, long id) {
  for (const PrefWrite& w : writes) {
    switch (w.kind) {
      case PrefWrite::Set: m.insert_or_assign(w.key, Held{w.value, id}); break;
      case PrefWrite::Delete: m.erase(w.key); break;
      case PrefWrite::DeleteAll: m.clear(); break;
    }
  }
}

// Empty when the store holds exactly the model; else the differences.
std::string Differences(const Model& m, const std::vector<PrefEntry>& stored) {
  std::ostringstream out;
  std::map<std::string, const PrefValue*> got;
  for (const PrefEntry& e : stored) got[e.key] = &e.value;
  for (const auto& [key, held] : m) {
    auto it = got.find(key);
    if (it == got.end()) {
      out << "  " << key << ": lost (was " << Show(held.value) << ")\n";
    } else if (!SameValue(*it->second, held.value)) {
      out << "  " << key << ": " << Show(*it->second) << ", expected " << Show(held.value) << "\n";
    }
  }
  for (const auto& [key, value] : got) {
    if (!m.contains(key)) out << "  " << key << ": unexpected " << Show(*value) << "\n";
  }
  return out.str();
}

// --- The child's reports over the pipe -------------------------------------
//
// One line per report: "B" and the writes about to go to the store, then "D"
// once they have returned. A line cut short by the kill is ignored.

std::string Hex(std::string_view s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Unhex(std::string_view s) {
  std::string out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16));
  }
  return out;
}

std::string EncodeBegin(const std::vector<PrefWrite>& writes) {
  std::string line = "B";
  for (const PrefWrite& w : writes) {
    line += ' ';
    if (w.kind == PrefWrite::DeleteAll) {
      line += 'X';
      continue;
    }
    line += (w.kind == PrefWrite::Delete ? 'D' : 'S') + Hex(w.key);
    if (w.kind == PrefWrite::Delete) continue;
    if (const auto* i = std::get_if<int32_t>(&w.value)) {
      line += "=i" + std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(&w.value)) {
      line += "=f" + std::to_string(std::bit_cast<uint32_t>(*f));
    } else {
      line += "=s" + Hex(std::get<std::string>(w.value));
    }
  }
  return line + '\n';
}

std::vector<PrefWrite> DecodeBegin(const std::string& line) {
  std::vector<PrefWrite> out;
  std::istringstream in(line.substr(1));
  std::string item;
  while (in >> item) {
    PrefWrite w;
    if (item[0] == 'X') {
      w.kind = PrefWrite::DeleteAll;
    } else if (item[0] == 'D') {
      w.kind = PrefWrite::Delete;
      w.key = Unhex(item.substr(1));
    } else {
      const size_t eq = item.find('=');
      w.key = Unhex(item.substr(1, eq - 1));
      const std::string v = item.substr(eq + 2);
      switch (item[eq + 1]) {
        case 'i': w.value = static_cast<int32_t>(std::stol(v)); break;
        case 'f': w.value = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(v))); break;
        default: w.value = Unhex(v); break;
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

void SendAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(5);  // the parent is gone
    done += static_cast<size_t>(n);
  }
}

// What a round of reports says: the writes that returned, in order, and the
// one that had begun when the kill came, if any.
struct Reports {
  std::vector<std::vector<PrefWrite>> returned;
  std::optional<std::vector<PrefWrite>> inFlight;
};

Reports Parse(const std::string& text) {
  Reports r;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.empty()) continue;
    if (line[0] == 'B') {
      r.inFlight = DecodeBegin(line);
    } else if (line == "D" && r.inFlight) {
      r.returned.push_back(std::move(*r.inFlight));
      r.inFlight.reset();
    }
  }
  return r;
}

// --- Playing ----------------------------------------------------------------

SessionOptions StoreOn(const fs::path& dir, uint64_t seed, DateTime start) {
  SessionOptions o;
  o.onFault = testing::FailOnFault;
  o.dataDir = dir;
  o.seed = seed;
  o.fakeClock = true;
  o.clockStart = start;
  return o;
}

// Plays with the bot in frames of dt; every few game minutes the app goes to
// the background and back, as a phone does.
void Play(GameSession& session, Bot& bot, double seconds, double dt = 0.1,
          const std::function<void()>& eachSecond = {}) {
  double t = 0, nextBot = 0, nextSecond = 1;
  long frames = 0;
  while (t < seconds - 1e-9) {
    session.Step(dt);
    t += dt;
    ++frames;
    if (t >= nextBot) {
      bot.Act(session.scene());
      nextBot += 0.2;
    }
    if (frames % 1500 == 0) {
      session.scene().NotifyPause(true);
      session.scene().NotifyFocus(false);
      session.scene().NotifyFocus(true);
      session.scene().NotifyPause(false);
    }
    if (t + 1e-9 >= nextSecond) {
      if (eachSecond) eachSecond();
      nextSecond += 1;
    }
  }
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) out.push_back(e.path());
  }
  return out;
}

// Opens the store as the game would, asking that it be sound.
std::vector<PrefEntry> ReadSoundStore(const fs::path& dir) {
  std::string notice;
  auto prefs = SqlitePreferences::Open(dir, &notice);
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(DamagedFiles(dir).empty());
  return prefs->Entries();
}

// Every big-number pair in the store: both halves present, and put there by
// the same write.
void ExpectNoTornPair(const Model& m, const std::string& when) {
  for (const auto& [key, held] : m) {
    const std::string suffix = "Mantissa";
    if (key.size() <= suffix.size() || !key.ends_with(suffix)) continue;
    const std::string name = key.substr(0, key.size() - suffix.size());
    auto exponent = m.find(name + "Exponent");
    if (exponent == m.end()) {
      ADD_FAILURE() << when << ": " << key << " has no exponent beside it";
      continue;
    }
    EXPECT_EQ(held.write, exponent->second.write)
        << when << ": the halves of " << name << " come from different writes";
  }
}

// Runs the game in a child process that reports each write, kills it
// `delay` after the fork (or, afterStart, after its first frame), and returns
// the reports and how the child ended.
struct KilledRun {
  Reports reports;
  int status = 0;
};

KilledRun PlayAndKill(const fs::path& dir, uint64_t seed, DateTime start,
                      std::chrono::milliseconds delay, bool afterStart) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    // Never outlive a parent that died before its kill.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = fds[1];
    try {
      SessionOptions o = StoreOn(dir, seed, start);
      o.wrapStore = [out](std::unique_ptr<Preferences> inner) -> std::unique_ptr<Preferences> {
        WatchedPreferences::Watcher w;
        w.begins = [out](const std::vector<PrefWrite>& writes) {
          SendAll(out, EncodeBegin(writes));
        };
        w.returned = [out] { SendAll(out, "D\n"); };
        return std::make_unique<WatchedPreferences>(std::move(inner), std::move(w));
      };
      GameSession session(o);
      session.Step(0);
      SendAll(out, "R\n");
      Bot bot;
      // Far longer than any delay; the kill always comes first.
      Play(session, bot, 7 * 24 * 3600.0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child failed: %s\n", e.what());
      _exit(3);
    }
    _exit(4);
  }
  close(fds[1]);
  KilledRun run;
  std::string text;
  char buf[65536];
  auto drain = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) return false;
    text.append(buf, static_cast<size_t>(n));
    return true;
  };
  // Reading all along keeps the child from blocking on a full pipe.
  if (afterStart) {
    while (text.find("R\n") == std::string::npos && drain(10000)) {
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + delay;
  for (auto now = std::chrono::steady_clock::now(); now < deadline;
       now = std::chrono::steady_clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    drain(static_cast<int>(std::max<int64_t>(1, left.count())));
  }
  kill(pid, SIGKILL);
  while (drain(1000)) {
  }
  close(fds[0]);
  waitpid(pid, &run.status, 0);
  run.reports = Parse(text);
  return run;
}

// --- Random kills -------------------------------------------------------

// A process killed at any moment of play loses no write that had returned and
// leaves no half of one: each reopened store is the model of every returned
// write, with or without the one write in flight, and the game plays on it.
TEST(SaveSafety, KilledAtRandomMomentsLosesNoReturnedWriteAndTearsNoPair) {
  TempDir tmp{"cove-kill"};
  Random rng(2026);
  Model model;
  long writes = 0;
  std::map<std::string, int> keysSeen;  // how often each key was written, over all rounds
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The first rounds die while the game starts (the store opening, the
    // first save); the others at one delay in each slice of 10 ms .. 1 s of
    // play, however long the start took on this machine.
    const bool afterStart = round >= 2;
    const std::chrono::milliseconds delay(
        afterStart ? 10 + (990 * round + rng.Range(0, 990)) / kRounds : rng.Range(1, 60));
    const DateTime start = kStart.AddHours(round);
    KilledRun run =
        PlayAndKill(tmp.path(), 100 + static_cast<uint64_t>(round), start, delay, afterStart);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "the child ended on its own (status " << run.status << ") after " << delay.count()
        << " ms";

    for (const auto& w : run.reports.returned) {
      Apply(model, w, ++writes);
      for (const PrefWrite& one : w) ++keysSeen[one.key];
    }
    const std::vector<PrefEntry> stored = ReadSoundStore(tmp.path());
    std::string without = Differences(model, stored);
    if (!without.empty() && run.reports.inFlight) {
      Model with = model;
      Apply(with, *run.reports.inFlight, ++writes);
      if (Differences(with, stored).empty()) model = std::move(with);
    }
    const std::string left = Differences(model, stored);
    ASSERT_EQ(left, "") << "after " << delay.count() << " ms and " << run.reports.returned.size()
                        << " returned writes, the store differs from them:\n"
                        << left;
    ExpectNoTornPair(model, "after the kill");

    // The game starts on what the kill left and plays; its own writes carry
    // the model on to the next round.
    {
      std::vector<PrefWrite> pending;
      SessionOptions o = StoreOn(tmp.path(), 7, start.AddMinutes(30));
      o.wrapStore = [&](std::unique_ptr<Preferences> inner) -> std::unique_ptr<Preferences> {
        WatchedPreferences::Watcher w;
        w.begins = [&](const std::vector<PrefWrite>& ws) { pending = ws; };
        w.returned = [&] { Apply(model, pending, ++writes); };
        return std::make_unique<WatchedPreferences>(std::move(inner), std::move(w));
      };
      GameSession session(o);
      EXPECT_EQ(session.storeNotice(), "");
      Bot bot;
      Play(session, bot, 5);
      EXPECT_TRUE(std::isfinite(Island::Instance(session.scene()).Money().Mantissa()));
    }
    const std::string afterPlay = Differences(model, ReadSoundStore(tmp.path()));
    ASSERT_EQ(afterPlay, "") << "after playing on the reopened store:\n" << afterPlay;
    ExpectNoTornPair(model, "after playing on");
  }
  // The rounds reached the writes that matter, not only the start-up.
  for (const char* key : {"MoneyMantissa", "MoneyExponent", "Level", "ExpMantissa", "QuitTime"}) {
    EXPECT_GT(keysSeen[key], 0) << key << " was never written before a kill";
  }
  EXPECT_GT(keysSeen.size(), 10u) << "too few named parameters were written before the kills";
}

// --- Absurd saves ------------------------------------------------------------

// A save as a player leaves it after some minutes of play, made once.
class AbsurdSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    played_ = new TempDir("cove-played");
    GameSession session(StoreOn(played_->path(), 3, kStart));
    Bot bot;
    Play(session, bot, 120);
    session.Restart(true);
  }
  static void TearDownTestSuite() {
    delete played_;
    played_ = nullptr;
  }
  // A copy of the played save in the test's own folder.
  void CopyPlayed() {
    for (const auto& e : fs::directory_iterator(played_->path())) {
      fs::copy(e.path(), tmp.path() / e.path().filename(), fs::copy_options::recursive);
    }
  }

  static TempDir* played_;
  TempDir tmp{"cove-absurd"};
};

TempDir* AbsurdSave::played_ = nullptr;

// "nan", "inf" and the like as a word of a label.
bool ShowsNonNumber(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* bad : {"nan", "inf"}) {
    for (size_t at = lower.find(bad); at != std::string::npos; at = lower.find(bad, at + 1)) {
      auto letter = [&](size_t i) { return std::isalpha(static_cast<unsigned char>(lower[i])) != 0; };
      const size_t end = at + std::strlen(bad);
      const bool startsWord = at == 0 || !letter(at - 1);
      const bool endsWord = end == lower.size() || !letter(end);
      if (startsWord && endsWord) return true;
    }
  }
  return false;
}

// The modal windows showing now: the queue's windows and the offline offer.
std::vector<std::string> OpenWindows(Scene& scene) {
  std::vector<std::string> out;
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* w = o.GetComponent<WindowBase>(); w && w->Opened()) out.push_back(o.name());
    auto* offline = o.GetComponent<OfflineReward>();
    if (offline && offline->window && offline->window->activeInHierarchy()) {
      out.push_back(offline->window->name());
    }
  });
  return out;
}

struct Progress {
  BigDigit money, exp;
  int32_t level = 0;
  bool operator==(const Progress&) const = default;
};

Progress ProgressOf(Scene& scene) {
  Island& island = Island::Instance(scene);
  return {island.Money(), island.Exp(), island.Level()};
}

struct AbsurdCase {
  const char* name;
  // Edits the store of the played save; empty for none.
  std::function<void(Preferences&)> edit;
  // Damages the folder's files instead; empty for none.
  std::function<void(const fs::path&)> damage;
  // Where the clock stands when the game starts again.
  DateTime restart = kStart.AddHours(2);
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

AbsurdCase Edit(const char* name, std::function<void(Preferences&)> edit) {
  return {name, std::move(edit), {}};
}
AbsurdCase Damage(const char* name, std::function<void(const fs::path&)> damage) {
  return {name, {}, std::move(damage)};
}
AbsurdCase Clock(const char* name, DateTime restart) { return {name, {}, {}, restart}; }

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// An edit of a big number's saved pair.
AbsurdCase Pair(const char* name, std::string amount, float mantissa, int32_t exponent) {
  return Edit(name, [=](Preferences& p) {
    p.SetFloat(amount + "Mantissa", mantissa);
    p.SetInt(amount + "Exponent", exponent);
  });
}

// Both last-activity stamps set to the same text.
AbsurdCase Stamps(const char* name, std::string stamp) {
  return Edit(name, [=](Preferences& p) {
    p.SetString("QuitTime", stamp);
    p.SetString("PauseTime", stamp);
  });
}

const AbsurdCase kAbsurd[] = {
    Edit("NegativeLevel", [](Preferences& p) { p.SetInt("Level", -5); }),
    Edit("HugeLevel", [](Preferences& p) { p.SetInt("Level", kMaxInt); }),
    Pair("NanMoney", "Money", kNan, 3),
    Pair("InfiniteMoney", "Money", kInf, 3),
    Pair("NegativeInfiniteMoney", "Money", -kInf, 3),
    Pair("NegativeMoney", "Money", -5.0f, 0),
    Pair("NanExperience", "Exp", kNan, 2),
    Pair("NegativeExperience", "Exp", -2.5f, 3),
    Pair("InfiniteExperience", "Exp", kInf, 2),
    Pair("HugeMoneyExponent", "Money", 5.0f, kMaxInt),
    Pair("HugeNegativeMoneyExponent", "Money", 5.0f, kMinInt),
    Pair("HugeExperienceExponent", "Exp", 5.0f, kMaxInt),
    Pair("HugeNegativeExperienceExponent", "Exp", 5.0f, kMinInt),
    Edit("UnparsableQuitTime",
         [](Preferences& p) { p.SetString("QuitTime", "yesterday, about noon"); }),
    Edit("UnparsablePauseTime",
         [](Preferences& p) { p.SetString("PauseTime", "13/45/2026 99:99:99"); }),
    Stamps("QuitAndPauseTimeInYear9999", "12/31/9999 23:59:59"),
    Stamps("QuitAndPauseTimeInYear1", "01/01/0001 00:00:00"),
    Stamps("QuitAndPauseTimeInYear10009", "12/31/10009 11:01:16"),
    Edit("QuitTimeOfAnotherType", [](Preferences& p) { p.SetInt("QuitTime", 12); }),
    Clock("ClockFiftyYearsForward", kStart.AddDays(365.25 * 50)),
    Clock("ClockFiftyYearsBack", kStart.AddDays(-365.25 * 50)),
    Damage("StoreOfRandomBytes",
           [](const fs::path& dir) {
             Random rng(99);
             std::string bytes(16384, '\0');
             for (char& c : bytes) c = static_cast<char>(rng.Range(0, 256));
             WriteBytes(dir / SqlitePreferences::kFileName, bytes);
           }),
    Damage("TruncatedStore",
           [](const fs::path& dir) {
             const fs::path file = dir / SqlitePreferences::kFileName;
             fs::resize_file(file, fs::file_size(file) / 2);
           }),
    Damage("StoreCutToItsHeader",
           [](const fs::path& dir) { fs::resize_file(dir / SqlitePreferences::kFileName, 100); }),
};

void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.name; }

class AbsurdSaveCase : public AbsurdSave, public ::testing::WithParamInterface<AbsurdCase> {};

// The game starts on the save, plays two minutes with the bot and keeps
// moving: progress changes in the second minute, no window stays up through
// it, and every label shows numbers.
TEST_P(AbsurdSaveCase, StartsAndKeepsPlaying) {
  const AbsurdCase& c = GetParam();
  CopyPlayed();
  if (c.edit) {
    auto prefs = SqlitePreferences::Open(tmp.path());
    c.edit(*prefs);
  }
  if (c.damage) c.damage(tmp.path());
  if (HasFatalFailure()) return;

  GameSession session(StoreOn(tmp.path(), 5, c.restart));
  Bot bot;
  Play(session, bot, 60);
  const Progress before = ProgressOf(session.scene());
  std::map<std::string, int> openSeconds;
  int seconds = 0;
  Play(session, bot, 60, 0.1, [&] {
    ++seconds;
    for (const std::string& w : OpenWindows(session.scene())) ++openSeconds[w];
  });
  Scene& scene = session.scene();
  const Progress after = ProgressOf(scene);
  EXPECT_FALSE(after == before) << "nothing moved in a minute of play: money "
                                << after.money.ToString() << ", level " << after.level;
  for (const auto& [window, n] : openSeconds) {
    EXPECT_LT(n, seconds) << window << " stayed open through a whole minute of play";
  }
  EXPECT_TRUE(std::isfinite(after.money.Mantissa())) << after.money.ToString();
  EXPECT_TRUE(std::isfinite(after.exp.Mantissa())) << after.exp.ToString();
  EXPECT_GE(after.level, 1);
  scene.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* t = o.GetComponent<Text>(); t && ShowsNonNumber(t->text)) {
      ADD_FAILURE() << o.name() << " shows \"" << t->text << "\"";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(SaveSafety, AbsurdSaveCase, ::testing::ValuesIn(kAbsurd),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs SQL on the save through a connection of its own, as another tool would.
void EditRaw(const fs::path& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / SqlitePreferences::kFileName).c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Files moved or copied aside, without their -wal and -shm companions.
size_t KeptAside(const fs::path& dir) {
  size_t n = 0;
  for (const fs::path& p : DamagedFiles(dir)) {
    const std::string name = p.filename().string();
    n += !(name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal"));
  }
  return n;
}

// The store's values after the first frame of a game started on a copy of
// the played save, edited first by `sql` when given.
std::map<std::string, PrefValue> FirstFrameOn(const fs::path& played, const std::string& sql,
                                              std::string* notice, size_t* aside, int32_t* level) {
  TempDir dir{"cove-unreadable"};
  for (const auto& e : fs::directory_iterator(played)) {
    fs::copy(e.path(), dir.path() / e.path().filename());
  }
  if (!sql.empty()) EditRaw(dir.path(), sql);
  GameSession session(StoreOn(dir.path(), 5, kStart.AddHours(2)));
  session.Step(0);
  *notice = session.storeNotice();
  *aside = KeptAside(dir.path());
  *level = Island::Instance(session.scene()).Level();
  std::map<std::string, PrefValue> out;
  for (const PrefEntry& e : session.scene().prefs().Entries()) out.emplace(e.key, e.value);
  return out;
}

// One row of the save that cannot be read costs that key alone: the player
// keeps the level, the ships and the rest, and the file is kept aside too.
TEST_F(AbsurdSave, AnUnreadableRowCostsOnlyItsOwnKey) {
  struct Case {
    const char* what;
    const char* key;
    const char* value;  // SQL
    PrefValue reset;    // the game's default
  } cases[] = {
      {"the text NaN as money", "MoneyMantissa", "'NaN'", 0.0f},
      {"no experience at all", "ExpMantissa", "NULL", 0.0f},
      {"an exponent of 2^40", "MoneyExponent", "1099511627776", 0},
  };
  std::string notice;
  size_t aside = 0;
  int32_t level = 0;
  const auto unedited = FirstFrameOn(played_->path(), "", &notice, &aside, &level);
  const int32_t playedLevel = level;
  ASSERT_GT(playedLevel, 1) << "the played save got nowhere";
  ASSERT_EQ(notice, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto edited = FirstFrameOn(
        played_->path(), std::string("UPDATE prefs SET value = ") + c.value + " WHERE key = '" + c.key + "'",
        &notice, &aside, &level);
    EXPECT_NE(notice.find(c.key), std::string::npos) << notice;
    EXPECT_EQ(aside, 1u);
    EXPECT_EQ(level, playedLevel);
    std::vector<std::string> differ;
    for (const auto& [key, value] : unedited) {
      auto it = edited.find(key);
      if (it == edited.end() || !(it->second == value)) differ.push_back(key);
    }
    EXPECT_EQ(differ, std::vector<std::string>{c.key});
    ASSERT_TRUE(edited.contains(c.key));
    EXPECT_TRUE(edited.at(c.key) == c.reset);
  }
}

// A save cut by one byte reads back as it was but for its last values, which
// read as zeros; the version key among them would wipe every other one
// without a word. It is damage: kept aside whole, said in one line, and the
// game starts afresh.
TEST_F(AbsurdSave, AStoreCutByOneByteIsKeptAsideWithANotice) {
  CopyPlayed();
  const fs::path file = tmp.path() / SqlitePreferences::kFileName;
  ASSERT_FALSE(fs::exists(tmp.path() / "prefs.db-wal")) << "the played save was closed";
  fs::resize_file(file, fs::file_size(file) - 1);
  GameSession session(StoreOn(tmp.path(), 5, kStart.AddHours(2)));
  session.Step(0);
  EXPECT_NE(session.storeNotice().find("not a whole number"), std::string::npos) << session.storeNotice();
  EXPECT_EQ(KeptAside(tmp.path()), 1u);
  EXPECT_EQ(Island::Instance(session.scene()).Level(), 1);
}

// A save of an older version is wiped by the game's own rule, but never
// beyond undoing: the file is copied aside first, under a damaged file's
// name, and the copy opens as the save it was.
TEST_F(AbsurdSave, AnOlderSaveVersionIsWipedOnlyAfterACopyIsKept) {
  CopyPlayed();
  int32_t playedLevel = 0;
  {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("GlobalResetting", 2);
    playedLevel = prefs->GetInt("Level");
  }
  ASSERT_GT(playedLevel, 1);
  {
    GameSession session(StoreOn(tmp.path(), 5, kStart.AddHours(2)));
    session.Step(0);
    EXPECT_EQ(Island::Instance(session.scene()).Level(), 1);
    EXPECT_EQ(session.storeNotice(), "");
  }
  std::vector<fs::path> kept;
  for (const fs::path& p : DamagedFiles(tmp.path())) {
    if (!p.filename().string().ends_with("-wal") && !p.filename().string().ends_with("-shm")) kept.push_back(p);
  }
  ASSERT_EQ(kept.size(), 1u);
  TempDir restored{"cove-restored"};
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = fs::path(kept[0]) += suffix;
    if (fs::exists(from)) fs::copy_file(from, restored.path() / (std::string("prefs.db") + suffix));
  }
  auto copy = SqlitePreferences::Open(restored.path());
  EXPECT_EQ(copy->GetInt("Level"), playedLevel);
  EXPECT_EQ(copy->GetInt("GlobalResetting"), 2);
}

// Played across the last second of year 9999, with the app sent away and
// back and quit: every stamp the game writes still reads back, so that the
// next start measures the absence from it.
TEST(SaveSafety, AClockPastYear9999WritesOnlyStampsThatReadBack) {
  TempDir tmp{"cove-year"};
  {
    GameSession session(StoreOn(tmp.path(), 5, *DateTime::From(9999, 12, 31, 23, 59, 0)));
    Bot bot;
    Play(session, bot, 90);
    session.scene().NotifyFocus(false);
    session.scene().NotifyFocus(true);
    Play(session, bot, 5);
    session.Restart(true);
  }
  auto prefs = SqlitePreferences::Open(tmp.path());
  int stamps = 0;
  for (const PrefEntry& e : prefs->Entries()) {
    const auto* text = std::get_if<std::string>(&e.value);
    // Anything shaped like a stamp: digits/digits/digits digits:digits:digits.
    if (!text || std::count(text->begin(), text->end(), '/') != 2 ||
        std::count(text->begin(), text->end(), ':') != 2) {
      continue;
    }
    ++stamps;
    EXPECT_TRUE(ParseTimestamp(*text).has_value()) << e.key << " = \"" << *text << "\"";
  }
  EXPECT_GE(stamps, 2) << "QuitTime and PauseTime at least";
}

// --- The week-long run ----------------------------------------------------

// What the scene holds at a moment of the run.
struct Census {
  size_t objects = 0;      // besides the fleet, the bonus points and passing effects
  size_t passing = 0;      // labels and effects that end themselves
  size_t onPoints = 0;     // bonuses on the points, and the texts of those picked up
  size_t heaviestPoint = 0;
  size_t points = 0;
  size_t routines = 0, tweens = 0, listeners = 0;
  int ships = 0;
};

size_t SubtreeSize(const GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += SubtreeSize(*c);
  return n;
}

// Listeners of every event, as the bus lists them ("Name (n)").
size_t Listeners(Scene& scene) {
  EventManager* bus = EventManager::Instance(scene);
  if (!bus) return 0;
  Fields f;
  bus->Describe(f);
  size_t n = 0;
  for (const auto& [name, value] : f.items()) {
    if (const auto* events = std::get_if<std::vector<std::string>>(&value)) {
      for (const std::string& e : *events) {
        const size_t open = e.rfind('(');
        if (open != std::string::npos) n += std::stoul(e.substr(open + 1));
      }
    }
  }
  return n;
}

// A flying label or an effect, made for a moment and gone by itself.
bool Passing(const GameObject& o) {
  return o.GetComponent<FlyingText>() || o.GetComponent<FlyingWheelReward>() || o.GetComponent<ParticleDestroyer>() ||
         o.GetComponent<TextOnClickBehavior>();
}

Census Count(Scene& scene) {
  Census c;
  size_t shipObjects = 0;
  scene.ForEachObject([&](GameObject& o) {
    if (Passing(o) && !(o.parent() && Passing(*o.parent()))) c.passing += SubtreeSize(o);
    if (o.GetComponent<Ship>()) {
      ++c.ships;
      shipObjects += SubtreeSize(o);
    }
    if (o.GetComponent<BonusPoint>()) {
      ++c.points;
      const size_t load = SubtreeSize(o) - 1;
      c.onPoints += load;
      c.heaviestPoint = std::max(c.heaviestPoint, load);
    }
  });
  c.objects = scene.objectCount() - shipObjects - c.onPoints - c.passing;
  c.routines = scene.routineCount();
  c.tweens = scene.tweenCount();
  c.listeners = Listeners(scene);
  return c;
}

void KeepMost(Census& into, const Census& c) {
  into.objects = std::max(into.objects, c.objects);
  into.onPoints = std::max(into.onPoints, c.onPoints);
  into.passing = std::max(into.passing, c.passing);
  into.heaviestPoint = std::max(into.heaviestPoint, c.heaviestPoint);
  into.points = std::max(into.points, c.points);
  into.routines = std::max(into.routines, c.routines);
  into.tweens = std::max(into.tweens, c.tweens);
  into.listeners = std::max(into.listeners, c.listeners);
  into.ships = std::max(into.ships, c.ships);
}

// Seven game days on one scene: every two hours the player plays forty
// seconds, then leaves the game in the background until the next time.
// Frames are the longest the engine takes (a third of a second); the physics
// steps inside them are most of the cost, so the play is kept short and the
// week stays under a minute of wall time, a few under the sanitizers. Leaks
// are the sanitizer build's to find; here the scene must not grow past what
// the first day filled: its pools and windows, plus what ships bought since
// bring along.
TEST(SaveSafety, AWeekOfPlayLeavesTheSceneNoBiggerThanItsPoolsAndFleet) {
  TempDir tmp{"cove-week"};
  GameSession session(StoreOn(tmp.path(), 21, kStart));
  Bot bot;
  constexpr double kPlay = 40, kVisit = 2 * 3600, kFrame = Scene::kMaxDelta;
  constexpr int kVisits = 7 * 12, kFirstDay = 12;
  // A ship, or an object on a point, brings a few routines, tweens and
  // listeners of its own.
  constexpr size_t kEach = 8;
  Census firstDay, laterDays;  // the most of each held at once
  size_t logAfterFirstDay = 0;
  int islandAfterFirstDay = 0;
  for (int visit = 0; visit < kVisits; ++visit) {
    Census& into = visit < kFirstDay ? firstDay : laterDays;
    Play(session, bot, kPlay, kFrame, [&] { KeepMost(into, Count(session.scene())); });
    Scene& scene = session.scene();
    scene.NotifyPause(true);
    scene.NotifyFocus(false);
    session.fakeClock()->AdvanceSeconds(kVisit - kPlay);
    scene.NotifyFocus(true);
    scene.NotifyPause(false);
    if (visit == kFirstDay - 1) {
      logAfterFirstDay = scene.logLines().size();
      islandAfterFirstDay = IslandLevels::IslandOfLevel(Island::Instance(scene).Level());
    }
  }
  Scene& scene = session.scene();
  EXPECT_GE(Island::Instance(scene).Level(), 2) << "the bot got nowhere in a week";

  size_t piers = 0;
  scene.ForEachObject([&](GameObject& o) { piers += o.GetComponent<PierManager>() ? 1 : 0; });
  // The fleet: one ship to a pier.
  EXPECT_LE(static_cast<size_t>(laterDays.ships), piers) << "more ships than piers to hold them";
  // The rest of the scene is as big as the first day made it.
  EXPECT_LE(laterDays.objects, firstDay.objects)
      << "objects besides the fleet, the bonuses and passing effects grew";
  // More islands open more wheels and pictures, so more effects may pass at
  // once; effects that were never removed would pile up far past this.
  EXPECT_LE(laterDays.passing, std::max<size_t>(4 * firstDay.passing, 40)) << "passing effects pile up";
  // The bonus pool: later islands open more seas, so more points fill, but
  // no point carries more than the busiest one of the first day.
  ASSERT_GT(firstDay.heaviestPoint, 0u) << "no bonus was ever placed on the first day";
  EXPECT_LE(laterDays.onPoints, laterDays.points * firstDay.heaviestPoint)
      << "bonuses pile up on their points";
  // An island opened after the first day brings its glide and its page's
  // life, which the first day could not have run.
  const int islandsOpened = IslandLevels::IslandOfLevel(Island::Instance(scene).Level()) - islandAfterFirstDay;
  const size_t gained =
      (static_cast<size_t>(std::max(0, laterDays.ships - firstDay.ships)) +
       (laterDays.onPoints > firstDay.onPoints ? laterDays.onPoints - firstDay.onPoints : 0) +
       static_cast<size_t>(std::max(0, islandsOpened))) *
      kEach;
  // Short routines (a ship's pointer, its coin) may happen to run together
  // on a later day as they never did on the first: a ship's worth of slack,
  // where growth would be dozens.
  EXPECT_LE(laterDays.routines, firstDay.routines + gained + kEach) << "running routines grew";
  EXPECT_LE(laterDays.tweens, firstDay.tweens + gained) << "running tweens grew";
  EXPECT_LE(laterDays.listeners, firstDay.listeners + gained) << "event listeners grew";
  // Every line of the log is a fault; one logged again and again is growth.
  EXPECT_EQ(scene.logLines().size(), logAfterFirstDay)
      << (scene.logLines().empty() ? "" : scene.logLines().back());
}

}  // namespace
}  // namespace cove
