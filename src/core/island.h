// The player progress store: money, level, experience, the experience table,
// and named parameters over the preferences store. One per running scene.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/big_digit.h"

namespace cove {

class Scene;
class Preferences;

class Island {
 public:
  static constexpr int32_t kResetVersion = 3;

  explicit Island(Scene& scene);
  static Island& Instance(Scene& scene);

  const BigDigit& Money() const { return money_; }
  int32_t Level() const { return level_; }
  const BigDigit& Exp() const { return exp_; }
  const BigDigit& StartExp() const { return startExp_; }
  const std::vector<BigDigit>& maxExps() const { return maxExps_; }
  const std::vector<std::string>& parameters() const { return parameters_; }

  // Adds other (negative to pay) when money stays at or above zero.
  bool ChangeMoney(const BigDigit& other);
  void ExpUp(const BigDigit& exp);
  void LevelUp();
  BigDigit GetMaxExp() const;
  void Save();
  void Resetting();

  void InitParameter(const std::string& parameter, int32_t initVal);
  void InitParameter(const std::string& parameter, float initVal);
  void InitParameter(const std::string& parameter, const std::string& initVal);
  int32_t GetParameter(const std::string& parameter, int32_t useless) const;
  float GetParameter(const std::string& parameter, float useless) const;
  std::string GetParameter(const std::string& parameter, const std::string& useless) const;
  void SetParameter(const std::string& parameter, int32_t value);
  void SetParameter(const std::string& parameter, float value);
  void SetParameter(const std::string& parameter, const std::string& value);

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

  Scene& scene_;
  Preferences& prefs_;
  BigDigit money_;
  int32_t level_ = 1;
  BigDigit exp_;
  BigDigit startExp_;
  std::vector<BigDigit> maxExps_;
  std::vector<std::string> parameters_;
  std::unordered_set<std::string> known_;
};

}  // namespace cove
