// The pier miniatures: level texts, tint and light, binding by index, and the
// focus back-light that follows the page in view.
#include "upgrades/miniatures_manager.h"

#include "support/printers.h"
#include "support/scene_fixture.h"
#include "upgrades/window_test_piers.h"

namespace cove {
namespace {

using testing::PierSetup;

constexpr Color kGrey{0.35f, 0.35f, 0.35f, 1.0f};

// Builds a row of three miniatures inside the Instantiate callback, so their texts, images and
// lights are linked before the manager comes to life. The bus is created first because the row's
// components listen on it.
class Miniatures : public testing::SceneFixture {
 protected:
  Miniatures() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    scene->Instantiate(
        [this](GameObject& row) {
          manager = &row.AddComponent<MiniaturesManager>();
          for (int i = 0; i < 3; ++i) {
            GameObject& m = row.CreateChild("mini" + std::to_string(i));
            auto& mc = m.AddComponent<MiniatureContoller>();
            mc.level = &m.CreateChild("level").AddComponent<Text>();
            mc.icon = &m.AddComponent<Image>();
            mc.backLight = &m.CreateChild("backLight");
            // Starts dark, so a lit back-light in a test can come only from a focus call or a page
            // event.
            mc.backLight->SetActive(false);
            mc.Light = &m.CreateChild("light");
            manager->mcs.emplace_back(&mc);
          }
        },
        "row");
  }
  Island& island() { return Island::Instance(*scene); }
  MiniatureContoller& mini(size_t i) { return *manager->mcs[i]; }
  // Runs one frame after making the pier, so its first-frame setup is done before a miniature
  // reads it.
  PierManager& Pier(const PierSetup& s) {
    PierManager& p = testing::MakePier(*scene, s);
    Frame();
    return p;
  }
  // Light says the pier can be bought or upgraded now; the back-light read by Focused marks the
  // page in view. The two are independent.
  bool Lit(size_t i) { return mini(i).Light->activeSelf(); }
  bool Focused(size_t i) { return mini(i).backLight->activeSelf(); }

  MiniaturesManager* manager = nullptr;
};

// The count is one for the ship plus its detail levels, out of ten: levels 2, 1 and 0 on a bought
// ship give 4/10, and 3, 3 and 3 give ten, shown as Max. A closed pier shows its opening level
// instead. An unbought black pier stays grey even when a mark lights it.
TEST_F(Miniatures, TextTintAndLightFollowThePier) {
  struct Case {
    PierSetup pier;
    const char* text;
    Color tint;
    bool light;
  };
  // Level 5 and plenty of money throughout.
  const std::vector<Case> cases{
      {{.name = "Closed", .minLvl = 12, .price = 1}, "Level 12", kGrey, false},
      {{.name = "ForSale", .minLvl = 5}, "0/10", Color::White(), true},
      {{.name = "Bought", .lvl = {2, 1, 0}, .bought = true}, "4/10", Color::White(), true},
      {{.name = "Full", .lvl = {3, 3, 3}, .bought = true}, "Max", Color::White(), false},
      {{.name = "BlackNoMark", .black = true}, "0/10", kGrey, false},
      // A mark before the opening level buys nothing yet: no light.
      {{.name = "BlackMarkEarly", .minLvl = 30, .black = true, .marks = 1}, "Level 30", kGrey, false},
      {{.name = "BlackMark", .minLvl = 5, .black = true, .marks = 1}, "0/10", kGrey, true},
      {{.name = "BlackBought", .lvl = {1, 0, 0}, .bought = true, .black = true}, "2/10", Color::White(), false},
  };
  testing::RaiseLevelTo(*scene, 5);
  testing::SetMoney(*scene, BigDigit(1, 9));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pier.name);
    PierManager& p = Pier(c.pier);
    mini(0).SetInfo(&p);
    EXPECT_EQ(mini(0).level->text, c.text);
    EXPECT_EQ(mini(0).icon->color, c.tint);
    EXPECT_EQ(mini(0).icon->sprite, c.pier.name + "_icon");
    EXPECT_EQ(Lit(0), c.light);
  }
}

// The price itself is enough: 99 of 100 coins leaves the light off and one more turns it on. After
// SetInfo the miniature refreshes itself from events, so the test binds it once.
TEST_F(Miniatures, LightNeedsTheWholePriceAndFollowsTheMoney) {
  PierManager& p = Pier({.name = "Sloop", .price = 100});
  testing::SetMoney(*scene, BigDigit(99));
  mini(0).SetInfo(&p);
  EXPECT_FALSE(Lit(0));
  island().ChangeMoney(BigDigit(1));
  EXPECT_TRUE(Lit(0));
  p.Upgrade();  // its payment is heard once the ship is bought too
  EXPECT_FALSE(Lit(0));
  EXPECT_EQ(mini(0).level->text, "1/10");
  // Ten coins cover the next detail level, so the light returns, while the text stays because
  // money alone raises no level.
  island().ChangeMoney(BigDigit(10));
  EXPECT_EQ(mini(0).level->text, "1/10");
  EXPECT_TRUE(Lit(0));
}

TEST_F(Miniatures, BlackPierLightsWithAMarkWhateverTheMoney) {
  PierManager& p = Pier({.name = "Black", .black = true});
  mini(0).SetInfo(&p);
  EXPECT_FALSE(Lit(0));
  p.ChangeBlackMark(1);
  // A change of zero leaves the balance as it was, so the light can be due only to the mark.
  island().ChangeMoney(BigDigit(0));
  EXPECT_TRUE(Lit(0));
}

// Four piers meet three miniatures, so the fourth pier is dropped. The single pier bound
// afterwards replaces the first entry alone.
TEST_F(Miniatures, BindsByIndexForBothCounts) {
  std::vector<PierManager*> four;
  for (const char* n : {"A", "B", "C", "D"}) four.push_back(&Pier({.name = n}));
  manager->SetMiniatures(four);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mini(i).pier(), four[i]);

  std::vector<PierManager*> one{&Pier({.name = "E"})};
  manager->SetMiniatures(one);
  EXPECT_EQ(mini(0).pier(), one[0]);
  EXPECT_EQ(mini(1).pier(), four[1]);  // extra miniatures are left alone
}

TEST_F(Miniatures, OneBackLightInTheRowFollowsTheAnnouncedPage) {
  manager->FocusMiniature(1);
  EXPECT_FALSE(Focused(0));
  EXPECT_TRUE(Focused(1));

  // The page number is sent as an int32_t, the argument type the listener expects.
  EventManager::SendEvent(*scene, EventNames::kSnapScrolling, {int32_t{2}});
  EXPECT_FALSE(Focused(1));
  EXPECT_TRUE(Focused(2));

  manager->FocusMiniature(3);  // outside the row: nothing changes
  EXPECT_EQ(faults.Catch([&] { EventManager::SendEvent(*scene, EventNames::kSnapScrolling); }),
            std::vector<std::string>{"event \"SnapScrolling\": argument 0 is missing, expected an int"});
  EXPECT_TRUE(Focused(2));

  mini(2).UnfocusThis();
  EXPECT_FALSE(Focused(2));

  // Deactivating the row has to remove its subscription, or a hidden row would go on answering
  // page events.
  manager->gameObject().SetActive(false);
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kSnapScrolling), 0u);
}

// Money and level events reach miniatures before any SetInfo, so their handlers must cope with
// having no pier.
TEST_F(Miniatures, UnboundMiniatureIgnoresEvents) {
  island().ChangeMoney(BigDigit(5));
  island().LevelUp();
  EXPECT_EQ(mini(0).level->text, "");
}

}  // namespace
}  // namespace cove
