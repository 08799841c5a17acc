// The resolving step every backend draws from: nine slices, fills, halved
// copies, missing sprites and the layout of text, on a fixed view and a
// text layout whose widths are easy to count.
#include "render/draw_resolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cove {
namespace {

// Every letter is half its size wide; lines are px apart.
class CountedText : public TextLayout {
 public:
  float Width(const std::string& line, int px, bool) override { return static_cast<float>(line.size()) * px / 2.0f; }
  float LineSkip(int px, bool) override { return static_cast<float>(px); }
  float Ascent(int px, bool) override { return 0.8f * static_cast<float>(px); }
};

SpriteFrame Frame(int w, int h, std::array<int, 4> border = {0, 0, 0, 0}) {
  SpriteFrame f;
  f.picture.width = w;
  f.picture.height = h;
  f.border = border;
  return f;
}

class DrawResolverTest : public ::testing::Test {
 protected:
  DrawResolverTest() {
    atlas_.Add("panel", Frame(30, 30, {10, 10, 10, 10}));
    atlas_.Add("ship", Frame(64, 32));
    atlas_.Add("box", Frame(4, 4));
  }
  // One design unit a pixel, the canvas's centre at (562.5, 1218).
  static constexpr OutputView kView{1, 0, 0};
  static Vec2 Centre() { return {1125 / 2.0f, 2436 / 2.0f}; }

  static DrawCmd SpriteCmd(const std::string& name, Rect r) {
    DrawCmd d;
    d.sprite = name;
    d.rect = r;
    d.color = Color::White();
    return d;
  }
  std::vector<Piece> Resolve(const std::vector<DrawCmd>& cmds, bool halved = true) {
    DrawResolver resolver(atlas_, text_, halved, [&](const std::string& n) { missing_.push_back(n); });
    DrawList list;
    list.cmds = cmds;
    return resolver.Resolve(list, kView).pieces;
  }
  // The piece's quad on the output: its top-left corner and its size.
  static Rect Placed(const Piece& p) {
    const Vec2 a = p.toPixels.Apply({0, 0}), b = p.toPixels.Apply({1, 1});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  SpriteAtlas atlas_;
  CountedText text_;
  std::vector<std::string> missing_;
};

TEST_F(DrawResolverTest, ANineSliceKeepsItsCornersAndOverlapsItsSeamsByHalfAPixel) {
  const auto pieces = Resolve({SpriteCmd("panel", {0, 0, 100, 50})});
  ASSERT_EQ(pieces.size(), 9u);
  const Rect corner = Placed(pieces[0]), middle = Placed(pieces[4]), last = Placed(pieces[8]);
  // The top-left corner: its 10 pixels of the picture, 10 units wide, reaching half a pixel into the edge.
  EXPECT_EQ(pieces[0].src.x, 0);
  EXPECT_EQ(pieces[0].src.width, 10);
  EXPECT_FLOAT_EQ(corner.x, Centre().x);
  EXPECT_FLOAT_EQ(corner.y, Centre().y - 50);
  EXPECT_FLOAT_EQ(corner.width, 10.5f);
  // The middle stretches its 10 x 10 pixels over what the borders leave, half a pixel over each seam.
  EXPECT_EQ(pieces[4].src.x, 10);
  EXPECT_EQ(pieces[4].src.height, 10);
  EXPECT_FLOAT_EQ(middle.width, 81);
  EXPECT_FLOAT_EQ(middle.height, 31);
  EXPECT_FLOAT_EQ(last.x + last.width, Centre().x + 100);
  EXPECT_FLOAT_EQ(last.y + last.height, Centre().y);
  for (const Piece& p : pieces) EXPECT_EQ(p.level, 0) << "a sliced picture is drawn whole";
}

TEST_F(DrawResolverTest, BordersWiderThanTheirRectShrinkToFitIt) {
  const auto pieces = Resolve({SpriteCmd("panel", {0, 0, 10, 40})});
  ASSERT_EQ(pieces.size(), 6u) << "no middle column is left";
  // Half each, and over their seam by half a pixel each way.
  EXPECT_FLOAT_EQ(Placed(pieces[0]).width, 5.5f);
  EXPECT_FLOAT_EQ(Placed(pieces[1]).x, Centre().x + 4.5f);
  EXPECT_FLOAT_EQ(Placed(pieces[1]).width, 5.5f);
}

TEST_F(DrawResolverTest, FillsCropTheirPictureAndRadialOnesFadeIn) {
  struct Case {
    FillMethod method;
    float fill;
    Rect src, quad;  // quad: on the output, relative to the rect's top-left corner
    float alpha;
  };
  const Case cases[] = {
      {FillMethod::None, 0.3f, {0, 0, 64, 32}, {0, 0, 64, 32}, 1},
      {FillMethod::Horizontal, 0.5f, {0, 0, 32, 32}, {0, 0, 32, 32}, 1},  // from the left
      {FillMethod::Vertical, 0.25f, {0, 24, 64, 8}, {0, 24, 64, 8}, 1},    // from the bottom
      {FillMethod::Radial, 0.5f, {0, 0, 64, 32}, {0, 0, 64, 32}, 0.675f},
      {FillMethod::Horizontal, 0.001f, {0, 0, 1, 32}, {0, 0, 0.064f, 32}, 1},  // never an empty picture
  };
  for (const Case& c : cases) {
    DrawCmd d = SpriteCmd("ship", {0, 0, 64, 32});
    d.fillMethod = c.method;
    d.fill = c.fill;
    const auto pieces = Resolve({d});
    ASSERT_EQ(pieces.size(), 1u);
    const Piece& p = pieces[0];
    const Rect q = Placed(p);
    const std::string what = "method " + std::to_string(static_cast<int>(c.method));
    EXPECT_EQ(p.src.y, c.src.y) << what;
    EXPECT_EQ(p.src.width, c.src.width) << what;
    EXPECT_EQ(p.src.height, c.src.height) << what;
    EXPECT_NEAR(q.x - Centre().x, c.quad.x, 1e-3) << what;
    EXPECT_NEAR(q.y - (Centre().y - 32), c.quad.y, 1e-3) << what;
    EXPECT_NEAR(q.width, c.quad.width, 1e-3) << what;
    EXPECT_NEAR(q.height, c.quad.height, 1e-3) << what;
    EXPECT_FLOAT_EQ(p.color.a, c.alpha) << what;
  }
  DrawCmd empty = SpriteCmd("ship", {0, 0, 64, 32});
  empty.fillMethod = FillMethod::Vertical;
  empty.fill = 0;
  EXPECT_TRUE(Resolve({empty}).empty()) << "an empty bar draws nothing";
}

TEST_F(DrawResolverTest, APictureDrawnSmallNamesTheHalvedCopyAtLeastAsLargeAsIt) {
  const std::pair<float, int> cases[] = {{64, 0}, {40, 0}, {32, 1}, {20, 1}, {16, 2}, {9, 2}, {1, 3}};
  for (auto [width, level] : cases) {
    EXPECT_EQ(Resolve({SpriteCmd("ship", {0, 0, width, width / 2})})[0].level, level) << width;
    EXPECT_EQ(Resolve({SpriteCmd("ship", {0, 0, width, width / 2})}, false)[0].level, 0) << width;
  }
}

TEST_F(DrawResolverTest, AMissingSpriteIsItsPlainBoxAndReportedOnce) {
  const auto pieces = Resolve({SpriteCmd("kraken", {0, 0, 10, 10}), SpriteCmd("kraken", {0, 0, 10, 10}),
                               SpriteCmd("", {0, 0, 10, 10})});
  ASSERT_EQ(pieces.size(), 3u);
  for (const Piece& p : pieces) EXPECT_EQ(p.frame, atlas_.Find("box"));
  EXPECT_EQ(missing_, std::vector<std::string>{"kraken"});
}

TEST_F(DrawResolverTest, TextIsWrappedAlignedAndCentredInItsBox) {
  // 20 px letters, 10 px each: "aa bb" is 50 px, a box 60 px wide holds it and not "aa bb cc".
  struct Case {
    TextAlign align;
    float x0, x1;  // the two lines' left ends, from the box's left
  };
  for (const Case& c : {Case{TextAlign::Left, 0, 0}, Case{TextAlign::Center, 5, 20}, Case{TextAlign::Right, 10, 40}}) {
    DrawCmd d;
    d.kind = DrawCmd::Kind::Text;
    d.text = "aa bb cc";
    d.fontSize = 20;
    d.align = c.align;
    d.rect = {0, 0, 60, 100};
    d.color = Color::White();
    const auto pieces = Resolve({d});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "aa bb");
    EXPECT_EQ(pieces[1].text, "cc");
    EXPECT_EQ(pieces[0].px, 20);
    EXPECT_FLOAT_EQ(pieces[1].width, 20);
    EXPECT_FLOAT_EQ(pieces[0].baseline, 16);
    // Two lines of 20 px in a box of 100: the block starts 30 px below its top.
    const Vec2 first = pieces[0].toPixels.Apply({0, 0}), second = pieces[1].toPixels.Apply({0, 0});
    EXPECT_FLOAT_EQ(first.x - Centre().x, c.x0);
    EXPECT_FLOAT_EQ(second.x - Centre().x, c.x1);
    EXPECT_FLOAT_EQ(first.y - (Centre().y - 100), 30);
    EXPECT_FLOAT_EQ(second.y - first.y, 20);
  }
}

TEST(TextLayoutTest, WrapKeepsLineBreaksAndLongWords) {
  CountedText text;
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"one\ntwo", {"one", "two"}},
      {"ends\n", {"ends"}},
      {"a\n\nb", {"a", "", "b"}},
      {"unbreakable word", {"unbreakable", "word"}},
      {"", {""}},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(text.Wrap(in, 10, false, 30), want) << in;
  EXPECT_EQ(text.Wrap("no width wraps nothing", 10, false, 0), std::vector<std::string>{"no width wraps nothing"});
}

}  // namespace
}  // namespace cove
