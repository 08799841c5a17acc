// The next level's effect in words.
#include "upgrades/upgrade_effect_text.h"

#include <cctype>
#include <cmath>

#include "core/number_text.h"

namespace cove {

namespace {

// The typographic minus: a hyphen reads as a dash beside a number.
constexpr const char* kMinus = "\xE2\x88\x92";

// "+0.1" or "−0.15", rounded to `decimals` places; empty when that is zero.
// The values are sums of single-precision steps, so they carry noise in the
// last digits that a player must not see.
std::string Signed(float v, int decimals) {
  const float scale = std::pow(10.0f, static_cast<float>(decimals));
  const float rounded = std::round(v * scale) / scale;
  if (rounded == 0) return {};
  return (rounded > 0 ? "+" : kMinus) + NumberText(std::fabs(rounded));
}

std::string Signed(const BigDigit& v) {
  if (v.EqualsZero() || v.Mantissa() == 0) return {};
  const bool negative = v.Mantissa() < 0;
  return (negative ? kMinus : "+") + (negative ? -v : v).ToString();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string UpgradeEffectText::ForShip(float raidTimeChange, const BigDigit& rewardChange) {
  std::string out;
  if (const std::string t = Signed(raidTimeChange, 2); !t.empty()) out = "raid " + t + " s";
  if (const std::string w = Signed(rewardChange); !w.empty()) out += (out.empty() ? "coin " : ", coin ") + w;
  return out;
}

std::string UpgradeEffectText::ForGlobal(const std::string& modifierName, const std::string& descriptionName,
                                         float valueChange) {
  std::string noun = Lower(descriptionName);
  if (modifierName == "GlobalSpins") {
    const std::string n = Signed(valueChange, 0);
    if (n.empty()) return {};
    // One spin, two spins.
    if (std::fabs(std::round(valueChange)) == 1 && noun.size() > 1 && noun.back() == 's') noun.pop_back();
    return noun.empty() ? n : n + " " + noun;
  }
  const std::string percent = Signed(valueChange * 100, 1);
  if (percent.empty()) return {};
  return noun.empty() ? percent + "%" : percent + "% " + noun;
}

}  // namespace cove
