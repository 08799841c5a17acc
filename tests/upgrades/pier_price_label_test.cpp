// The price label's number form.
#include "upgrades/price_manager.h"

#include <limits>

#include "engine/ui.h"
#include "ui/text_manager.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Up to four digits the amount is written in full. From five on, four digits are kept and the rest
// is cut, not rounded: 12345 gives 12.34 and 999999 gives 999.9, not 1.000 M. A minus sign doesn't
// count as a digit.
TEST(PriceLabel, AmountsReadInTheShortFormWithTheSuffixApart) {
  struct Case {
    int32_t money;
    const char* text;
    const char* suffix;
  } cases[] = {
      {0, "0", ""},            {999, "999", ""},         {1000, "1000", ""},
      {9999, "9999", ""},      {12345, "12.34", "K"},    {999999, "999.9", "K"},
      {1500000, "1.500", "M"}, {std::numeric_limits<int32_t>::max(), "2.147", "B"},
      {-5000, "-5000", ""},    {-123456, "-123.4", "K"},
  };
  for (const Case& c : cases) {
    PriceText p = FormatPrice(c.money);
    EXPECT_EQ(p.text, c.text) << c.money;
    EXPECT_EQ(p.suffix, c.suffix) << c.money;
  }
}

class PriceLabelOnScene : public testing::SceneFixture {};

TEST_F(PriceLabelOnScene, SetPriceWritesTheComposedLabel) {
  GameObject& o = scene->CreateObject("price");
  auto& label = o.AddComponent<TextManager>();
  auto& price = o.AddComponent<PriceManager>();
  o.AddComponent<Text>();
  price.prefix = "$";
  // A leftover suffix that SetPrice has to replace.
  price.postfix = "old";
  price.SetPrice(25300);
  EXPECT_EQ(price.postfix, "K");
  EXPECT_EQ(label.prefix, "$");
  EXPECT_EQ(label.text, "25.30");
  EXPECT_EQ(label.postfix, "K");
  // A small price must also clear the K of the previous one, or 7 would read as 7K.
  price.SetPrice(7);
  EXPECT_EQ(price.postfix, "");
  EXPECT_EQ(label.postfix, "");
}

}  // namespace
}  // namespace cove
