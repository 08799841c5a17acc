// The next level's effect in words: the noise of float sums never shows, a
// part that does not change is left out, big amounts read short.
#include "upgrades/upgrade_effect_text.h"

#include <gtest/gtest.h>

#include <string>

namespace cove {
namespace {

TEST(UpgradeEffectText, ShipLevels) {
  struct Case {
    float raid;
    BigDigit reward;
    std::string text;
  };
  const Case cases[] = {
      {-0.1f, BigDigit(5), "raid \u22120.1 s, coin +5"},
      // 5.9 - 6.0 in floats: -0.1000004.
      {5.9f - 6.0f, BigDigit(0), "raid \u22120.1 s"},
      {-0.15f, BigDigit(0), "raid \u22120.15 s"},
      {0.5f, BigDigit(0), "raid +0.5 s"},
      // Big amounts in the game's short form, as every amount a player reads.
      {0, BigDigit(7.5, 11), "coin +" + BigDigit(7.5, 11).ToString()},
      {0.001f, BigDigit(25), "coin +25"},  // below a hundredth of a second: no change worth a word
      {0, BigDigit(-3), "coin \u22123"},
      {0, BigDigit(0), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeEffectText::ForShip(c.raid, c.reward), c.text) << c.text;
  }
}

TEST(UpgradeEffectText, GlobalLevels) {
  struct Case {
    const char* modifier;
    const char* description;
    float change;
    const char* text;
  };
  const Case cases[] = {
      {"GlobalEarnings", "Earnings", 0.1f, "+10% earnings"},
      // 1.1 - 1.0 in floats is 0.10000002.
      {"GlobalSpeed", "Speed", 1.1f - 1.0f, "+10% speed"},
      {"GlobalSpeed", "Speed", 0.125f, "+12.5% speed"},
      {"GlobalSpins", "Spins", 1, "+1 spin"},
      {"GlobalSpins", "Spins", 3, "+3 spins"},
      {"GlobalEarnings", "", 0.2f, "+20%"},
      {"GlobalEarnings", "Earnings", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeEffectText::ForGlobal(c.modifier, c.description, c.change), c.text) << c.text;
  }
}

}  // namespace
}  // namespace cove
