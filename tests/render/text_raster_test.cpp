// Texts set in the game's font for pictures outside the scene: every letter
// and figure a plot may write leaves ink, and the text's size follows it.
#include "render/text_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace cove {
namespace {

int Ink(const TextImage& t) {
  return static_cast<int>(std::count_if(t.alpha.begin(), t.alpha.end(), [](uint8_t a) { return a > 0; }));
}

TEST(TextRaster, EveryPrintableCharacterLeavesInk) {
  TextRaster font;
  for (char c = '!'; c <= '~'; ++c) {
    const TextImage t = font.Render(std::string(1, c), 16);
    EXPECT_GT(Ink(t), 0) << "'" << c << "' draws nothing";
    EXPECT_EQ(t.alpha.size(), static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
  }
}

TEST(TextRaster, SizeFollowsTheTextAndTheHeight) {
  TextRaster font;
  EXPECT_EQ(font.Render("", 16).width, 0);
  const TextImage small = font.Render("Minutes", 12), big = font.Render("Minutes", 24);
  const TextImage longer = font.Render("Minutes on the clock", 12);
  EXPECT_GT(big.height, small.height);
  EXPECT_GT(big.width, small.width);
  EXPECT_GT(longer.width, small.width);
  EXPECT_GT(Ink(font.Render("W", 16, true)), Ink(font.Render("W", 16)));  // bold is heavier
}

}  // namespace
}  // namespace cove
