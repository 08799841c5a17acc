// The player progress store: money, level, experience, the experience table,
// and named parameters over the preferences store. One per running scene.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/big_digit.h"
#include "engine/preferences.h"

namespace cove {

class Scene;
class Preferences;

class Island {
 public:
  static constexpr int32_t kResetVersion = 3;
  // The largest power of ten the short format names with a suffix ("S"):
  // a saved amount past it loads as LargestAmount(), 999.9S.
  static constexpr int64_t kLargestAmountExponent = 26;
  static BigDigit LargestAmount();
  // The last level there is: a saved level past it loads as it, and a
  // level-up there keeps it.
  static constexpr int32_t kLastLevel = 9999;

  explicit Island(Scene& scene);
  static Island& Instance(Scene& scene);

  const BigDigit& Money() const { return money_; }
  int32_t Level() const { return level_; }
  const BigDigit& Exp() const { return exp_; }
  const BigDigit& StartExp() const { return startExp_; }
  const std::vector<BigDigit>& maxExps() const { return maxExps_; }
  const std::vector<std::string>& parameters() const { return parameters_; }
  // How many times the store has been loaded: a reset (Resetting) loads it
  // again, and what was read before the reset is no longer the save.
  int32_t loads() const { return loads_; }

  // Adds other (negative to pay) when money stays at or above zero.
  bool ChangeMoney(const BigDigit& other);
  void ExpUp(const BigDigit& exp);
  void LevelUp();
  BigDigit GetMaxExp() const;
  // One action of the player: what body pays and records lands in one
  // transaction of the store, and the events it sends go out after the
  // commit, so no listener sees half of it and no kill keeps one half. A
  // body that throws leaves money, level and experience as they were and
  // sends nothing.
  void Command(const std::function<void()>& body);
  void Save();
  void Resetting();
  // The one path of every wipe: keeps a copy of the store aside when it
  // holds any progress, and returns the line that says where (empty when
  // there was nothing to keep). Throws std::runtime_error when no copy could
  // be kept; then nothing may be wiped.
  static std::string KeepACopyBeforeWiping(Preferences& prefs, const std::string& what);

  void InitParameter(const std::string& parameter, int32_t initVal);
  void InitParameter(const std::string& parameter, float initVal);
  void InitParameter(const std::string& parameter, const std::string& initVal);
  bool HasParameter(const std::string& parameter) const;
  int32_t GetParameter(const std::string& parameter, int32_t useless) const;
  float GetParameter(const std::string& parameter, float useless) const;
  std::string GetParameter(const std::string& parameter, const std::string& useless) const;
  void SetParameter(const std::string& parameter, int32_t value);
  void SetParameter(const std::string& parameter, float value);
  void SetParameter(const std::string& parameter, const std::string& value);
  // A saved value brought into [lo, hi]: an edited or damaged save can hold
  // anything, and the game's arithmetic holds only for its own values. The
  // value used is not written back (the game writes it when it would
  // anyway); each value out of range is logged once, with the key, the value
  // read and the value used. A float that is not a number reads as `notANumber`.
  int32_t GetParameterWithin(const std::string& parameter, int32_t lo, int32_t hi) const;
  float GetParameterWithin(const std::string& parameter, float lo, float hi, float notANumber) const;
  // One line for a saved value that was replaced on load, once per key and value.
  void ReportReplaced(const std::string& parameter, const std::string& read, const std::string& used) const;

  // How a saved float mantissa comes back: as the float's own value, or as
  // the shortest decimal that narrows to that float (2.0999999046f gives 2.1).
  enum class SavedMantissa { AsFloat, AsDecimal };

  // A big number as its key pair: name + "Mantissa" (float), name + "Exponent" (int).
  BigDigit LoadPair(const std::string& name, SavedMantissa reading = SavedMantissa::AsFloat);
  void SavePair(const std::string& name, const BigDigit& value);

 private:
  void Load();
  // Empties the store after it kept a copy of what it held (see
  // Preferences::KeepCopyAside); what names the wiped save in the log line.
  void WipeKeepingACopy(const std::string& what);
  // Reads a saved amount, creating its pair when missing.
  BigDigit LoadAmount(const std::string& name, SavedMantissa reading);
  void Register(const std::string& parameter);
  void SaveMoney();
  // One line, and a copy of the save kept aside, once per key.
  void ReportUnreadable(const std::string& parameter, const std::string& read) const;

  Scene& scene_;
  Preferences& prefs_;
  BigDigit money_;
  int32_t level_ = 1;
  BigDigit exp_;
  BigDigit startExp_;
  std::vector<BigDigit> maxExps_;
  std::vector<std::string> parameters_;
  std::unordered_set<std::string> known_;
  // The last out-of-range value reported per key, so a value read every frame is logged once.
  mutable std::unordered_map<std::string, std::string> reported_;
  mutable std::unordered_set<std::string> unreadable_;
  int32_t loads_ = 0;
};

}  // namespace cove
