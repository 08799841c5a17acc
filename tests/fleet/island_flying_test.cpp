// The island's flying coins and experience numbers.
#include "fleet/island_flying_coin.h"
#include "fleet/island_flying_experience.h"

#include "engine/effects.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class IslandFlying : public testing::SceneFixture {
 protected:
  // Builds a T under a template that adds the Text child and the Animator before T. Nothing here
  // assigns text or anim, so the tests rely on T finding both by itself.
  template <class T>
  T& Make(bool withText = true) {
    GameObject& o = scene->Instantiate(
        [withText](GameObject& root) {
          if (withText) root.CreateChild("amount").AddComponent<Text>();
          root.AddComponent<Animator>();
          root.AddComponent<T>();
        },
        "flying");
    // Three different non-zero values, so a test can tell which coordinates Fly changes and which
    // it keeps.
    o.transform().SetLocalPosition({1, 50, 2});
    return *o.GetComponent<T>();
  }
};

TEST_F(IslandFlying, CoinSitsByTheWidthOfItsAmount) {
  // The offset does not grow steadily with the amount: 500 gives -25, 50 gives -40, and 2.05
  // shares -75 with 2 while 2.5 gets -35.
  struct Case {
    BigDigit value;
    float x;
  } cases[] = {{BigDigit(10000), -50},  {BigDigit(5000), -10}, {BigDigit(1000), -10},
               {BigDigit(500), -25},   {BigDigit(50), -40},   {BigDigit(2.5), -35},
               {BigDigit(2.05), -75},  {BigDigit(2), -75},    {BigDigit(3, 8), -50}};
  for (const Case& c : cases) EXPECT_EQ(IslandFlyingCoin::OffsetFor(c.value), c.x) << c.value.ToString();
}

TEST_F(IslandFlying, CoinShowsTheAmountKeepsItsHeightAndFlies) {
  IslandFlyingCoin& coin = Make<IslandFlyingCoin>();
  coin.Fly(BigDigit(500));
  EXPECT_EQ(coin.text->text, "500");
  // Only x is replaced, by the -25 that OffsetFor gives for 500; y and z stay as Make set them.
  EXPECT_EQ(coin.transform().localPosition(), (Vec3{-25, 50, 2}));
  EXPECT_EQ(coin.anim->fired(), std::vector<std::string>{"Fly"});
}

TEST_F(IslandFlying, TheAmountStartsRightOfTheCoinWhateverItsLength) {
  for (BigDigit value : {BigDigit(5), BigDigit(7025, 7), BigDigit(999.9, 45)}) {
    IslandFlyingCoin& coin = Make<IslandFlyingCoin>();
    coin.transform().SetSizeDelta({80, 80});
    RectTransform& label = coin.text->gameObject().transform();
    label.SetSizeDelta({220, 70});
    label.SetAnchoredPosition({90, 3});
    coin.Fly(value);
    EXPECT_EQ(coin.text->align, TextAlign::Left);
    // Left-aligned, the text's first letter stands at its box's left edge.
    const float left = label.anchoredPosition().x - label.rect().width * label.pivot().x;
    // 40 is half the coin's width of 80, so the gap is counted from the coin's right edge.
    EXPECT_FLOAT_EQ(left, 40 + IslandFlyingCoin::kGap) << value.ToString();
    EXPECT_EQ(label.anchoredPosition().y, 3);
  }
}

TEST_F(IslandFlying, ExperienceShowsAPlusAndFlies) {
  IslandFlyingExperience& number = Make<IslandFlyingExperience>();
  number.Fly(BigDigit(12345));
  // 12345 is 12.345K, and the third decimal is dropped: 12.34, not 12.35.
  EXPECT_EQ(number.text->text, "+12.34K");
  EXPECT_EQ(number.anim->fired(), std::vector<std::string>{"Fly"});
}

// The Animator is still present, so an empty fired() shows that Fly stopped before its trigger;
// the coin's unchanged x shows it stopped before the move too.
TEST_F(IslandFlying, WithoutATextNothingFlies) {
  IslandFlyingCoin& coin = Make<IslandFlyingCoin>(false);
  coin.Fly(BigDigit(500));
  EXPECT_TRUE(coin.anim->fired().empty());
  EXPECT_EQ(coin.transform().localPosition(), (Vec3{1, 50, 2}));
  IslandFlyingExperience& number = Make<IslandFlyingExperience>(false);
  number.Fly(BigDigit(5));
  EXPECT_TRUE(number.anim->fired().empty());
}

}  // namespace
}  // namespace cove
