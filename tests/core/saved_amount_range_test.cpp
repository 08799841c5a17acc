// Saved amounts past anything the game can earn or show load as the largest
// amount the short format names; the save keeps them until the next save.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/island.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class SavedAmountRange : public testing::SceneFixture {
 protected:
  const Island& Load() {
    NewScene();
    return Island::Instance(*scene);
  }
};

TEST_F(SavedAmountRange, AnAmountPastTheShortFormatLoadsAsTheLargestItNames) {
  struct Case {
    const char* name;
    float mantissa;
    int32_t exponent;
  };
  for (const Case c : {Case{"Money", 1.914f, INT_MAX}, Case{"Money", 3e38f, 0}, Case{"Money", 1.0f, 27},
                       Case{"Exp", 5.0f, 1 << 20}}) {
    prefs.DeleteAll();
    testing::SaveGameAt(prefs, 3);
    prefs.SetFloat(std::string(c.name) + "Mantissa", c.mantissa);
    prefs.SetInt(std::string(c.name) + "Exponent", c.exponent);
    const Island& island = Load();
    const BigDigit& loaded = c.name == std::string("Money") ? island.Money() : island.Exp();
    EXPECT_EQ(loaded.ToString(), "999.9S") << c.name << " " << c.mantissa << "e" << c.exponent;
    EXPECT_EQ(loaded, Island::LargestAmount());
    ASSERT_EQ(scene->logLines().size(), 1u);
    EXPECT_NE(scene->logLines()[0].find("saved " + std::string(c.name) + " "), std::string::npos)
        << scene->logLines()[0];
    // The save is written again only at the game's next save of it.
    EXPECT_EQ(prefs.GetInt(std::string(c.name) + "Exponent"), c.exponent);
  }
}

TEST_F(SavedAmountRange, TheLargestAmountTheFormatNamesLoadsAsItIs) {
  testing::SaveGameAt(prefs, 3);
  prefs.SetFloat("MoneyMantissa", 9.99f);
  prefs.SetInt("MoneyExponent", 26);
  EXPECT_EQ(Load().Money().ToString(), "999.0S");
  EXPECT_TRUE(scene->logLines().empty());
}

TEST_F(SavedAmountRange, AValueOutOfRangeIsLoggedOnceWithTheKeyTheValueReadAndTheValueUsed) {
  Island& island = Island::Instance(*scene);
  prefs.SetInt("Sloop_Hull", -7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(island.GetParameterWithin("Sloop_Hull", 0, 5), 0);
  ASSERT_EQ(scene->logLines().size(), 1u);
  EXPECT_EQ(scene->logLines()[0], "saved Sloop_Hull -7 is out of range; using 0");
  // Another edit of the same key is another line.
  prefs.SetInt("Sloop_Hull", 99);
  EXPECT_EQ(island.GetParameterWithin("Sloop_Hull", 0, 5), 5);
  EXPECT_EQ(scene->logLines().size(), 2u);
}

}  // namespace
}  // namespace cove
