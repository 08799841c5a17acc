// Procedural sprites: a plain box is solid to its edge, so a window's shade
// darkens by its own colour's alpha and no less.
#include "render/sprite_art.h"

#include <gtest/gtest.h>

namespace cove {
namespace {

TEST(SpriteArtTest, ThePlainBoxIsOpaqueEverywhere) {
  const Pixmap p = MakeSprite("rect");
  ASSERT_FALSE(p.pixels.empty());
  for (uint32_t px : p.pixels) ASSERT_EQ(px >> 24, 0xffu);
}

}  // namespace
}  // namespace cove
