// The progress store and its save format.
#include "core/island.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>

#include "core/event_manager.h"
#include "core/experience_table.h"
#include "core/save_keys.h"
#include "engine/preferences.h"
#include "engine/scene.h"

namespace cove {

namespace {

// A value as the log shows it: every digit that matters, for whoever reads
// what was replaced.
std::string LogText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}


// The float's plain widening keeps its binary error: 2.1 saved comes back as
// 2.0999999046. The shortest decimal that narrows to the same float is the
// amount that was saved as far as single precision can tell.
double ShortestDecimal(float mantissa) {
  if (!std::isfinite(mantissa)) return static_cast<double>(mantissa);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, mantissa);
  double wide = static_cast<double>(mantissa);
  std::from_chars(text, written.ptr, wide);
  return wide;
}

// A saved text as it may go into a log line: short, and plain characters
// only, whatever an edit put there.
std::string Shown(const std::string& text) {
  constexpr size_t kLongest = 40;
  std::string out;
  for (unsigned char c : text.substr(0, kLongest)) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  if (text.size() > kLongest) out += "...";
  return out;
}

}  // namespace

Island::Island(Scene& scene) : scene_(scene), prefs_(scene.prefs()) {
  maxExps_ = scene.Shared<ExperienceTable>().levels();
  Load();
}

Island& Island::Instance(Scene& scene) { return scene.Shared<Island>(); }

void Island::Load() {
  ++loads_;
  InitParameter(SaveKeys::kGlobalResetting, 0);
  if (const int32_t version = GetParameter(SaveKeys::kGlobalResetting, 0); version <= 2) {
    WipeKeepingACopy("saved progress of an older version (GlobalResetting " + std::to_string(version) + ")");
    SetParameter(SaveKeys::kGlobalResetting, kResetVersion);
  }
  // Amounts come back as the decimals they were: read as the float's plain
  // value, 21 coins would show as 20, miss a price of 21, and 10.02K of
  // experience would read 10.01K.
  money_ = LoadAmount(SaveKeys::kMoney, SavedMantissa::AsDecimal);
  if (!prefs_.HasKey(SaveKeys::kLevel)) prefs_.SetInt(SaveKeys::kLevel, 1);
  level_ = GetParameter(SaveKeys::kLevel, int32_t{1});
  if (level_ < 1) {
    // A damaged or edited save: levels start at 1, and the table has no entry below it.
    scene_.Log("saved level " + std::to_string(level_) + " is not a level; starting at level 1");
    level_ = 1;
    prefs_.SetInt(SaveKeys::kLevel, 1);
  } else if (level_ > kLastLevel) {
    // Past any level play can reach, and past what the level labels hold;
    // the next save writes it.
    ReportReplaced(SaveKeys::kLevel, std::to_string(level_), std::to_string(kLastLevel));
    level_ = kLastLevel;
  }
  exp_ = LoadAmount(SaveKeys::kExp, SavedMantissa::AsDecimal);
  // The level table's needs are floats widened as they are: experience saved
  // at a need would read back as the need's decimal, a hair below it. Read
  // as the float it is, the bar is full exactly when it was before.
  const BigDigit expAsFloat = LoadPair(SaveKeys::kExp, SavedMantissa::AsFloat);
  if (expAsFloat >= GetMaxExp() && !(exp_ >= GetMaxExp())) exp_ = expAsFloat;
  startExp_ = LoadAmount(SaveKeys::kStartExp, SavedMantissa::AsDecimal);
}

BigDigit Island::LoadAmount(const std::string& name, SavedMantissa reading) {
  // Both halves land together, as every later save of the pair does.
  prefs_.Transaction([&] {
    InitParameter(name + SaveKeys::kMantissa, 0.0f);
    InitParameter(name + SaveKeys::kExponent, 0);
  });
  BigDigit value = LoadPair(name, reading);
  // A damaged or edited save: no amount of the game is ever NaN, infinite or
  // below zero. A NaN would swallow every later change; money below zero
  // would refuse every gain, since the sum stays below zero.
  const char* fault = !std::isfinite(value.Mantissa()) ? "is not a number"
                      : value < BigDigit::zero          ? "is below zero"
                                                        : nullptr;
  if (fault) {
    scene_.Log("saved " + name + " " + value.ToString() + " " + fault + "; starting from 0");
    value = BigDigit::zero;
    SavePair(name, value);
  } else if (value.Exponent() > kLargestAmountExponent) {
    // Far past anything play can earn, and past what the short format can
    // name ("19.14?"): the largest amount it names stands in. Not written
    // back: the next save of the amount writes it.
    const BigDigit largest = LargestAmount();
    ReportReplaced(name, LogText(value.Mantissa()) + "e" + std::to_string(value.Exponent()),
                   largest.ToString());
    value = largest;
  }
  return value;
}

BigDigit Island::LargestAmount() {
  return BigDigit(static_cast<double>(std::nextafter(10.0f, 0.0f)), kLargestAmountExponent);
}

BigDigit Island::LoadPair(const std::string& name, SavedMantissa reading) {
  float m = GetParameter(name + SaveKeys::kMantissa, 0.0f);
  int32_t e = GetParameter(name + SaveKeys::kExponent, 0);
  const double wide = reading == SavedMantissa::AsDecimal ? ShortestDecimal(m) : static_cast<double>(m);
  return BigDigit(wide, static_cast<int64_t>(e));
}

void Island::SavePair(const std::string& name, const BigDigit& value) {
  // Both halves land together: a kill never leaves a mantissa beside the wrong exponent.
  prefs_.Transaction([&] {
    SetParameter(name + SaveKeys::kMantissa, static_cast<float>(value.Mantissa()));
    // The stored exponent is 32-bit: past its range the nearest storable
    // value is kept, where a plain cast would wrap a fortune to nothing.
    SetParameter(name + SaveKeys::kExponent,
                 static_cast<int32_t>(std::clamp<int64_t>(value.Exponent(), INT32_MIN, INT32_MAX)));
  });
}

void Island::SaveMoney() { SavePair(SaveKeys::kMoney, money_); }

bool Island::ChangeMoney(const BigDigit& other) {
  BigDigit sum = money_ + other;
  if (!(sum >= BigDigit::zero)) return false;
  money_.Sum(other);
  // Written at once, so a killed app keeps every coin it earned.
  SaveMoney();
  EventManager::SendEvent(scene_, EventNames::kChangeMoney);
  return true;
}

void Island::ExpUp(const BigDigit& exp) {
  exp_ = exp_ + exp;
  EventManager::SendEvent(scene_, EventNames::kAddExp);
  Save();
}

void Island::LevelUp() {
  // An edited save may start at the last level there is; it stays there.
  if (level_ < kLastLevel) level_ += 1;
  exp_ = BigDigit::zero;
  // What the handlers write (the refilled lifebuoys, the reward the window
  // owes) lands with the level: no kill keeps one without the other.
  prefs_.Transaction([&] {
    EventManager::SendEvent(scene_, EventNames::kLevelUp);
    Save();
  });
}

BigDigit Island::GetMaxExp() const {
  const int32_t n = static_cast<int32_t>(maxExps_.size());
  // Levels start at 1; the last entry serves every level past the table.
  return maxExps_[static_cast<size_t>(std::clamp(level_, 1, n - 1))];
}

void Island::Command(const std::function<void()>& body) {
  const BigDigit money = money_, exp = exp_;
  const int32_t level = level_;
  EventManager::Hold(scene_);
  try {
    prefs_.Transaction(body);
  } catch (...) {
    money_ = money;
    exp_ = exp;
    level_ = level;
    EventManager::Drop(scene_);
    throw;
  }
  EventManager::Release(scene_);
}

void Island::Save() {
  prefs_.Transaction([&] {
    SavePair(SaveKeys::kMoney, money_);
    prefs_.SetInt(SaveKeys::kLevel, level_);
    SavePair(SaveKeys::kExp, exp_);
    SavePair(SaveKeys::kStartExp, startExp_);
  });
}

void Island::Resetting() {
  WipeKeepingACopy("the reset progress");
  Load();
}

std::string Island::KeepACopyBeforeWiping(Preferences& prefs, const std::string& what) {
  // No rule of the game may erase a save beyond undoing by hand: the store
  // keeps a copy first, and one that cannot keep a copy throws, stopping
  // the wipe. A fresh store holds the version key alone, nothing to keep.
  const std::vector<PrefEntry> held = prefs.Entries();
  if (std::none_of(held.begin(), held.end(), [](const PrefEntry& e) { return e.key != "GlobalResetting"; })) {
    return {};
  }
  const std::string copy = prefs.KeepCopyAside();
  return what + " starts afresh" + (copy.empty() ? "" : "; a copy of the save was kept as " + copy);
}

void Island::WipeKeepingACopy(const std::string& what) {
  if (const std::string line = KeepACopyBeforeWiping(prefs_, what); !line.empty()) scene_.Log(line);
  prefs_.DeleteAll();
}

void Island::Register(const std::string& parameter) {
  if (known_.insert(parameter).second) parameters_.push_back(parameter);
}

void Island::InitParameter(const std::string& parameter, int32_t initVal) {
  Register(parameter);
  if (!prefs_.HasKey(parameter)) prefs_.SetInt(parameter, initVal);
}
void Island::InitParameter(const std::string& parameter, float initVal) {
  Register(parameter);
  if (!prefs_.HasKey(parameter)) prefs_.SetFloat(parameter, initVal);
}
void Island::InitParameter(const std::string& parameter, const std::string& initVal) {
  Register(parameter);
  if (!prefs_.HasKey(parameter)) prefs_.SetString(parameter, initVal);
}

bool Island::HasParameter(const std::string& parameter) const { return prefs_.HasKey(parameter); }

void Island::ReportUnreadable(const std::string& parameter, const std::string& read) const {
  if (!unreadable_.insert(parameter).second) return;
  // A copy of the save as it was, so that the value can be put back by hand.
  std::string copy;
  try {
    copy = prefs_.KeepCopyAside();
  } catch (const std::exception& e) {
    copy.clear();
    scene_.Log(std::string("no copy of the save could be kept: ") + e.what());
  }
  scene_.Log("saved " + parameter + " " + Shown(read) + " cannot be read; starting it afresh" +
             (copy.empty() ? "" : "; a copy of the save was kept as " + copy));
}

int32_t Island::GetParameter(const std::string& parameter, int32_t) const {
  // One look-up: several keys are read every frame.
  const std::optional<PrefValue> other = prefs_.Find(parameter);
  if (!other) return 0;
  if (const int32_t* i = std::get_if<int32_t>(&*other)) return *i;
  // An exact number of another kind (19.0, "19", as another tool writes it)
  // is that number; anything else cannot be read.
  if (const float* f = std::get_if<float>(&*other)) {
    if (std::isfinite(*f) && std::trunc(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f) {
      return static_cast<int32_t>(*f);
    }
    ReportUnreadable(parameter, LogText(*f));
    return 0;
  }
  const std::string& text = std::get<std::string>(*other);
  int32_t parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return parsed;
  ReportUnreadable(parameter, "\"" + text + "\"");
  return 0;
}
float Island::GetParameter(const std::string& parameter, float) const {
  const std::optional<PrefValue> other = prefs_.Find(parameter);
  if (!other) return 0.0f;
  if (const float* f = std::get_if<float>(&*other)) return *f;
  if (const int32_t* i = std::get_if<int32_t>(&*other)) {
    const auto f = static_cast<float>(*i);
    if (static_cast<double>(f) == static_cast<double>(*i)) return f;
    ReportUnreadable(parameter, std::to_string(*i));
    return 0.0f;
  }
  const std::string& text = std::get<std::string>(*other);
  // strtof, as every toolchain of ours has it for floats; the whole text must be the number.
  char* end = nullptr;
  errno = 0;
  const float parsed = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0.0f : std::strtof(text.c_str(), &end);
  if (end && *end == '\0' && end == text.c_str() + text.size() && errno == 0 && std::isfinite(parsed)) return parsed;
  ReportUnreadable(parameter, "\"" + text + "\"");
  return 0.0f;
}
std::string Island::GetParameter(const std::string& parameter, const std::string&) const {
  std::optional<PrefValue> other = prefs_.Find(parameter);
  if (!other) return {};
  if (std::string* text = std::get_if<std::string>(&*other)) return std::move(*text);
  // A number where a text belongs (a stamp) is no text the game wrote.
  ReportUnreadable(parameter, std::holds_alternative<int32_t>(*other) ? std::to_string(std::get<int32_t>(*other))
                                                                      : LogText(std::get<float>(*other)));
  return {};
}

int32_t Island::GetParameterWithin(const std::string& parameter, int32_t lo, int32_t hi) const {
  const int32_t read = GetParameter(parameter, int32_t{0});
  const int32_t used = std::clamp(read, lo, std::max(lo, hi));
  if (used != read) ReportReplaced(parameter, std::to_string(read), std::to_string(used));
  return used;
}

float Island::GetParameterWithin(const std::string& parameter, float lo, float hi, float notANumber) const {
  const float read = GetParameter(parameter, 0.0f);
  const float used = std::isnan(read) ? notANumber : std::clamp(read, lo, std::max(lo, hi));
  if (!(used == read)) ReportReplaced(parameter, LogText(read), LogText(used));
  return used;
}

void Island::ReportReplaced(const std::string& parameter, const std::string& read, const std::string& used) const {
  auto [it, added] = reported_.try_emplace(parameter, read);
  if (!added && it->second == read) return;
  it->second = read;
  scene_.Log("saved " + parameter + " " + Shown(read) + " is out of range; using " + Shown(used));
}

void Island::SetParameter(const std::string& parameter, int32_t value) {
  Register(parameter);
  prefs_.SetInt(parameter, value);
}
void Island::SetParameter(const std::string& parameter, float value) {
  Register(parameter);
  prefs_.SetFloat(parameter, value);
}
void Island::SetParameter(const std::string& parameter, const std::string& value) {
  Register(parameter);
  prefs_.SetString(parameter, value);
}

}  // namespace cove
