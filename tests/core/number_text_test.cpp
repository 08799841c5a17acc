// Plain numbers on screen: the money's short form from 10^4 up, a few
// decimals below, and never a float's exponent form.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/big_digit.h"
#include "support/short_form.h"

namespace cove {
namespace {

TEST(NumberText, ReadsAsTheShortFormAtItsEdges) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      // Whole numbers in full up to 9999; 9999.7 is ten thousand, as money shows it.
      {0, "0"},
      {7, "7"},
      {9999, "9999"},
      {9999.7, "10000"},
      {10000, "10.00K"},
      {12345, "12.34K"},
      {999999, "999.9K"},
      {1000000, "1.000M"},
      // The 32-bit edges, and the float that used to read "2.147484E+08".
      {2147483647.0, "2.147B"},
      {2147483648.0, "2.147B"},
      {static_cast<double>(214748368.0f), "214.7M"},
      {static_cast<double>(std::numeric_limits<int64_t>::max()), "9.223Q"},
      // The last named suffix, and past it the "?" the money has always shown.
      {2.5e26, "250.0S"},
      {1e27, "1.000?"},
      {1.5e28, "15.00?"},
      {1e30, "1.000?"},
      {-12345, "-12.34K"},
      {-2147483648.0, "-2.147B"},
      // Fractions keep two decimals within four digits.
      {0.15, "0.15"},
      {-0.15, "-0.15"},
      {static_cast<double>(8.85f), "8.85"},
      {static_cast<double>(1.1f), "1.1"},
      {static_cast<double>(1.0f + 0.1f * 3), "1.3"},
      {2.0, "2"},
      {99.994, "99.99"},
      {99.996, "100"},
      {123.45, "123.5"},
      {999.96, "1000"},
      {1234.4, "1234"},
      // Too small to show is nought, and nought has no sign.
      {1e-5, "0"},
      {-0.001, "0"},
      {-0.0, "0"},
      {kNaN, "NaN"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, AgreesWithTheMoneyFromTenThousandUp) {
  for (double v : {1e4, 5.5e7, 3.21e12, 7.77e19, 4e26, 8e40}) {
    EXPECT_EQ(NumberText(v), BigDigit(v).ToString()) << v;
    EXPECT_EQ(NumberText(-v), BigDigit(-v).ToString()) << v;
  }
}

// Every magnitude a label may meet, both signs: at most five characters and
// a suffix, in the form the screen checks look for.
TEST(NumberText, EveryMagnitudeStaysInTheShortForm) {
  for (double v = 1e-4; v < 1e40; v *= 1.37) {
    for (double x : {v, -v, std::nextafter(v, 0.0), std::round(v)}) {
      const std::string t = NumberText(x);
      EXPECT_TRUE(testing::IsShortForm(t)) << x << " -> " << t;
      EXPECT_LE(t.size(), 7u) << x << " -> " << t;
    }
  }
}

TEST(ShortFormCheck, TellsTheShortFormFromOtherNumbers) {
  using testing::NumbersNotInShortForm;
  EXPECT_TRUE(NumbersNotInShortForm("Level 30, 3/10, 1:05, +12.34K, 5.9s, -0.15 +20, 1.000?").empty());
  EXPECT_EQ(NumbersNotInShortForm("2.147484E+08"), std::vector<std::string>{"2.147484E+08"});
  EXPECT_EQ(NumbersNotInShortForm("+2147483647"), std::vector<std::string>{"2147483647"});
  EXPECT_EQ(NumbersNotInShortForm("1000.K"), std::vector<std::string>{"1000.K"});
  EXPECT_EQ(NumbersNotInShortForm("8.85001s"), std::vector<std::string>{"8.85001s"});
}

}  // namespace
}  // namespace cove
