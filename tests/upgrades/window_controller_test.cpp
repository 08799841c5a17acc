// One page of the ship upgrade window: the four states and their texts, the
// button's interactability, the next detail's line, the reward count-up and
// the bonus pulse after a click.
#include "upgrades/window_controller.h"

#include <array>
#include <initializer_list>
#include <string>

#include "support/printers.h"
#include "support/scene_fixture.h"
#include "ui/feedback_effect.h"
#include "upgrades/window_test_piers.h"

namespace cove {
namespace {

using testing::Content;
using testing::PierSetup;
using testing::Shown;
using State = WindowController::PageState;

// Tint expected on the icon of a locked ordinary pier and of a black pier not yet bought. An
// ordinary pier for sale keeps a white icon instead.
constexpr Color kGrey{0.35f, 0.35f, 0.35f, 1.0f};

// Holds one scene with an event bus and one page. Tests bind piers to that page, so a second Bind
// in a test also shows what the page keeps from the first.
class Page : public testing::SceneFixture {
 protected:
  Page() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    page = &testing::MakePage(*scene, nullptr, "page");
  }
  Island& island() { return Island::Instance(*scene); }

  // Builds the pier, lets it load, and binds the page to it.
  PierManager& Bind(const PierSetup& s) {
    PierManager& p = testing::MakePier(*scene, s);
    Frame();
    // Bind may be called again in the same test: the page moves over to the new pier while the
    // earlier one stays in the scene and can still be inspected.
    page->GenerateMenu(&p);
    return p;
  }

  WindowController* page = nullptr;
};

TEST_F(Page, LockedOrdinaryPierShowsItsOpeningLevel) {
  // Level 5 is below the pier's 12, which makes the page Locked. The money is there so that the
  // disabled button at the end cannot be put down to an empty purse.
  testing::RaiseLevelTo(*scene, 5);
  testing::SetMoney(*scene, BigDigit(1, 6));
  Bind({.name = "Brig", .minLvl = 12});

  EXPECT_EQ(page->state(), State::Locked);
  EXPECT_EQ(Content(page->titleTM.get()), "Brig");
  EXPECT_EQ(Content(page->upLevelTM.get()), "Level 0/10");
  // A display name, where the scene gives one, is what the title reads.
  page->pier()->shipDisplayName = "The Brig";
  // The name was written straight into the pier's field, so the page is asked to redraw before the
  // title is read again.
  page->UpdateInfo();
  EXPECT_EQ(Content(page->titleTM.get()), "The Brig");
  EXPECT_EQ(Content(page->upBtnTM.get()), "LEVEl 12");
  EXPECT_EQ(Content(page->descriptionTM.get()), "Brig description");
  EXPECT_EQ(Content(page->raidTimeTM.get()), "30s");
  // A locked ordinary page darkens the window and the title but puts no veil on the icon. The icon
  // is marked by its grey tint instead, and the cost and detail widgets are hidden.
  EXPECT_TRUE(Shown(page->windowFade.get()));
  EXPECT_TRUE(Shown(page->titleFade.get()));
  EXPECT_FALSE(Shown(page->iconFade.get()));
  EXPECT_FALSE(Shown(page->characteristics.get()));
  EXPECT_FALSE(Shown(page->cost.get()));
  EXPECT_FALSE(Shown(page->detailLevelTM.get()));
  EXPECT_FALSE(Shown(page->miniIcon.get()));
  EXPECT_EQ(page->icon->sprite, "Brig_icon");
  EXPECT_EQ(page->icon->color, kGrey);
  // Money is no key to a pier the player has not reached.
  EXPECT_FALSE(page->upgradeBtn->interactable);
}

TEST_F(Page, NotBoughtPierIsBuyableWithExactlyItsPrice) {
  // One short of the price of 100, so the page starts with the ship for sale but the button off.
  testing::SetMoney(*scene, BigDigit(99));
  Bind({.name = "Sloop", .minLvl = 1, .price = 100});

  EXPECT_EQ(page->state(), State::NotBought);
  EXPECT_EQ(Content(page->upBtnTM.get()), "Unlock\n");
  EXPECT_EQ(Content(page->fadeLevelTM.get()), "LEVEL 1");
  EXPECT_TRUE(Shown(page->cost.get()));
  EXPECT_EQ(page->costTxt->text, "100");
  EXPECT_FALSE(Shown(page->iconFade.get())) << "a ship for sale now wears no level veil";
  EXPECT_FALSE(Shown(page->windowFade.get()));
  EXPECT_EQ(page->icon->color, Color::White());
  EXPECT_FALSE(page->upgradeBtn->interactable);

  // The page follows the money on its own while shown.
  island().ChangeMoney(BigDigit(1));
  // 99 + 1 = 100 equals the price exactly, so having just enough must count as enough.
  EXPECT_TRUE(page->upgradeBtn->interactable);

  page->upgradeBtn->Click();
  EXPECT_TRUE(island().Money().EqualsZero());
  EXPECT_EQ(page->state(), State::Bought);
  // A bought ship without upgrades is level 1: the figure is 1 plus the detail levels, out of 1 +
  // 3 x 3 = 10. Before the purchase a pier reads level 0.
  EXPECT_EQ(Content(page->upLevelTM.get()), "Level 1/10");
}

TEST_F(Page, BlackPierStatesFollowItsMarksWhateverTheLevel) {
  struct Case {
    const char* name;
    int32_t minLvl;
    int32_t marks;
    bool bought;
    State state;
    const char* caption;
    bool interactable;
  };
  // For a ship not bought the mark alone picks the state: at level 20 one mark gives NotBought and
  // none gives Locked. The level then decides whether a marked ship can be pressed, off at 20 and
  // on at 1. A bought ship stays Bought without a mark, but its button is off and its caption
  // changes.
  const Case cases[] = {
      {"MarkNoShip", 20, 1, false, State::NotBought, "Unlock", false},
      {"NoMarkNoShip", 20, 0, false, State::Locked, "Catch unlock in Lucky Wheel", false},
      {"OpenMarkNoShip", 1, 1, false, State::NotBought, "Unlock", true},
      {"BoughtNoMark", 1, 0, true, State::Bought, "Catch upgrade in Lucky Wheel", false},
      {"BoughtMark", 1, 1, true, State::Bought, "Upgrade", true},
  };
  const Color brown{0.35f, 0.23f, 0.13f, 1};
  // A colour that is neither white nor kGrey, so that the last check of the loop can tell a title
  // that got its own colour back from one left light.
  page->titleTM->gameObject().GetComponent<Text>()->color = brown;
  // The rows share one page, so each row after the first also checks that nothing of the previous
  // state's look lingers.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bind({.name = c.name, .minLvl = c.minLvl, .bought = c.bought, .black = true, .marks = c.marks});
    EXPECT_EQ(page->state(), c.state);
    EXPECT_EQ(Content(page->upBtnTM.get()), c.caption);
    EXPECT_EQ(page->upgradeBtn->interactable, c.interactable);
    EXPECT_FALSE(Shown(page->cost.get()));  // black piers are not paid in money
    // Both unbought states of a black pier are grey, even NotBought with its level reached. The
    // ordinary pier for sale differs here.
    if (c.state != State::Bought) {
      EXPECT_EQ(page->icon->color, kGrey);
    }
    // A marked ship below its level says when it opens; one open has no veil.
    if (c.state == State::NotBought) {
      EXPECT_EQ(Shown(page->iconFade.get()), c.minLvl > 1);
    }
    // Over its dark band the title reads light.
    const Color title = page->titleTM->gameObject().GetComponent<Text>()->color;
    EXPECT_EQ(title, Shown(page->titleFade.get()) ? Color::White() : brown);
  }
}

// The next detail is the first one below its maximum, in the order hull, sail, guns. Its level,
// its mini icon and its steps fill the line, whatever the other details would add.
TEST_F(Page, BoughtPageNamesTheNextDetailAndWhatItAdds) {
  struct Case {
    std::array<int32_t, 3> lvl;
    std::array<float, 3> raid;
    std::array<int64_t, 3> reward;
    const char* detail;
    const char* bonus;
    const char* profit;
    const char* mini;
    const char* level;
  };
  // With maximums of 3, {3, 0, 0} passes the full hull and names SAIL 0/3. The coin appears where
  // the detail changes the reward alone; a row with a raid step shows the sandclock, even when it
  // pays more too. The reward part brings its own leading space, hence " +25" without a raid part,
  // and large rewards are shortened, as in 750.0B.
  const Case cases[] = {
      {{1, 0, 0}, {-1.5f, 0, 0}, {0, 25, 0}, "HULL 1/3", "-1.5", "sandclock", "hull_mini", "Level 2/10"},
      {{3, 0, 0}, {-1.5f, 0, 0}, {0, 25, 0}, "SAIL 0/3", " +25", "coin", "sail_mini", "Level 4/10"},
      {{3, 3, 1}, {0, 0, -0.5f}, {0, 0, 20}, "GUNS 1/3", "-0.5 +20", "sandclock", "guns_mini", "Level 8/10"},
      {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, "HULL 0/3", "+2", "sandclock", "hull_mini", "Level 1/10"},
      {{0, 0, 0}, {-0.15f, 0, 0}, {750000000000, 0, 0}, "HULL 0/3", "-0.15 +750.0B", "sandclock", "hull_mini",
       "Level 1/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    Bind({.name = std::string("Ship") + c.detail, .lvl = c.lvl, .bought = true, .raidStep = c.raid,
          .rewardStep = c.reward});
    EXPECT_EQ(page->state(), State::Bought);
    EXPECT_EQ(Content(page->detailLevelTM.get()), c.detail);
    EXPECT_EQ(Content(page->bonusTM.get()), c.bonus);
    EXPECT_EQ(page->profitIcon->sprite, c.profit);
    EXPECT_EQ(page->miniIcon->sprite, c.mini);
    // One for the ship plus the detail levels: {3, 3, 1} gives 1 + 7 = 8 of 10.
    EXPECT_EQ(Content(page->upLevelTM.get()), c.level);
    EXPECT_EQ(Content(page->upBtnTM.get()), "Upgrade\n");
    EXPECT_TRUE(Shown(page->characteristics.get()));
    EXPECT_TRUE(Shown(page->profitIcon.get()));
    EXPECT_FALSE(Shown(page->descriptionTM.get()));
    EXPECT_FALSE(Shown(page->iconFade.get()));
  }
}

TEST_F(Page, LastUpgradeBringsTheMaximumPage) {
  testing::SetMoney(*scene, BigDigit(1, 6));
  PierManager& p = Bind({.name = "Galleon", .lvl = {3, 3, 2}, .bought = true});
  EXPECT_EQ(page->costTxt->text, "30");  // guns level 2: 10 + 2 x 10
  // Buys the one level still missing, guns 2 to 3, so the same page has to go from Bought to
  // MaxLevel without being bound again.
  page->upgradeBtn->Click();

  EXPECT_TRUE(p.maxLvl());
  EXPECT_EQ(page->state(), State::MaxLevel);
  EXPECT_EQ(Content(page->upLevelTM.get()), "Level 10/10");
  EXPECT_EQ(Content(page->upBtnTM.get()), "MAX LEVEL");
  // The text is filled in although its object stays hidden in this state, so text and visibility
  // are checked separately.
  EXPECT_EQ(page->descriptionTM->text, "Choice of the true corsair");
  EXPECT_FALSE(Shown(page->descriptionTM.get()));
  EXPECT_FALSE(Shown(page->cost.get()));
  EXPECT_FALSE(Shown(page->detailLevelTM.get()));
  EXPECT_TRUE(Shown(page->characteristics.get()));
  EXPECT_FALSE(page->upgradeBtn->interactable);
  // A maxed ship is no locked one: no veil, its own picture, bright, and the
  // button at full colour.
  EXPECT_FALSE(Shown(page->iconFade.get()));
  EXPECT_FALSE(Shown(page->windowFade.get()));
  EXPECT_EQ(page->icon->sprite, p.currentShipIcon());
  EXPECT_EQ(page->icon->color, Color::White());
  EXPECT_EQ(page->upgradeBtn->disabledColor, page->upgradeBtn->normalColor);

  const BigDigit left = island().Money();
  page->upgradeBtn->Click();  // not interactable: nothing is paid
  EXPECT_EQ(island().Money(), left);

  // Bound next to a ship out of reach, the button dims again.
  const Color bright = page->upgradeBtn->disabledColor;
  // The maxed page made the disabled colour equal to the normal one on a button that later piers
  // share. If binding did not undo that, a locked pier's button would look ready to press.
  Bind({.name = "Far", .minLvl = 99});
  EXPECT_EQ(page->state(), State::Locked);
  EXPECT_NE(page->upgradeBtn->disabledColor, bright);
}

TEST_F(Page, RebindingReplacesTheButtonsListeners) {
  testing::SetMoney(*scene, BigDigit(1, 6));
  PierManager& first = Bind({.name = "First", .bought = true});
  PierManager& second = Bind({.name = "Second", .bought = true});
  // Listeners left over from the first Bind would raise this count, and the single click below
  // would then upgrade First as well as Second.
  EXPECT_EQ(page->upgradeBtn->listenerCount(), 3u);
  page->upgradeBtn->Click();
  EXPECT_EQ(first.Levels()[0], 0);
  EXPECT_EQ(second.Levels()[0], 1);
  EXPECT_EQ(Content(page->detailLevelTM.get()), "HULL 1/3");
}

// The pulse follows the detail that is next after the click, not the one just paid for. The second
// click still buys a hull level, yet it plays the coin because the sail has become next.
TEST_F(Page, BonusPulsePlaysTheAnimationOfWhatTheNextDetailImproves) {
  testing::SetMoney(*scene, BigDigit(1, 6));
  // Hull shortens the raid, sail pays more, guns do both.
  Bind({.name = "Pulse", .max = {2, 1, 1}, .lvl = {0, 0, 0}, .bought = true,
        .raidStep = {-1, 0, -1}, .rewardStep = {0, 5, 5}});

  page->upgradeBtn->Click();  // hull 1 of 2: hull is still next
  EXPECT_EQ(page->timeAnim->playCount(), 1);
  EXPECT_EQ(page->coinAnim->playCount(), 0);
  GameObject* effect = page->rewardEffect();
  ASSERT_NE(effect, nullptr);
  // The effect hangs under the animation that was played, so it sits at the figure the next
  // upgrade will change.
  EXPECT_EQ(effect->parent(), &page->timeAnim->gameObject());
  EXPECT_EQ(effect->transform().localScale(), (Vec3{120, 120, 1}));

  page->upgradeBtn->Click();  // hull full: the sail is next
  EXPECT_EQ(page->coinAnim->playCount(), 1);
  // No frame runs between the click and these checks: the old effect is destroyed and the new one
  // made within the click itself.
  EXPECT_TRUE(effect->destroyed());  // the previous effect is replaced
  ASSERT_NE(page->rewardEffect(), nullptr);
  EXPECT_EQ(page->rewardEffect()->parent(), &page->coinAnim->gameObject());

  page->upgradeBtn->Click();  // sail full: guns change both, so no pulse
  // Both counts stand where the second click left them, which shows that neither animation was
  // played.
  EXPECT_EQ(page->timeAnim->playCount(), 1);
  EXPECT_EQ(page->coinAnim->playCount(), 1);

  GameObject* last = page->rewardEffect();
  // Hiding the page must destroy the effect it still holds and also clear its pointer, or
  // rewardEffect() would go on naming a destroyed object.
  page->gameObject().SetActive(false);
  EXPECT_TRUE(last->destroyed());
  EXPECT_EQ(page->rewardEffect(), nullptr);
}

TEST_F(Page, RewardCountsUpToExactlyTheNewRewardEvenWithLongFrames) {
  testing::SetMoney(*scene, BigDigit(1, 6));
  Bind({.name = "Counter", .bought = true, .rewardStep = {33, 0, 0}});
  EXPECT_EQ(page->rewardTM->text, "100");  // first showing: nothing to count

  // Sets the length of the last frame before the click. The count-up takes its first step inside
  // the click with that time, so the figure is already between 100 and 133 when it is read.
  Frame(0.3);
  page->upgradeBtn->Click();  // the first step takes the last frame's time: 0.3 of 0.5 s
  ASSERT_TRUE(page->countingUp());
  EXPECT_GT(*page->currentReward(), BigDigit(100));
  EXPECT_LT(*page->currentReward(), BigDigit(133));
  // 0.3 + 0.3 = 0.6 s runs past the 0.5 s of the count, so the last step has to land on 133 and
  // not overshoot it.
  Frame(0.3);
  EXPECT_FALSE(page->countingUp());
  EXPECT_EQ(*page->currentReward(), BigDigit(133));
  EXPECT_EQ(page->rewardTM->text, "133");
  EXPECT_EQ(Content(page->rewardTM.get()), "133");
}

TEST_F(Page, ReboundPageCountsFromTheValueItShowedLast) {
  Bind({.name = "Small", .bought = true});
  PierManager& big = testing::MakePier(*scene, {.name = "Big", .lvl = {2, 0, 0}, .bought = true,
                                                .rewardStep = {50, 0, 0}});
  Frame();
  // Small left 100 on the page and Big pays 100 + 2 x 50 = 200. The count starts from the 100
  // still shown, so right after binding the figure is below 200.
  page->GenerateMenu(&big);
  ASSERT_TRUE(page->countingUp());
  EXPECT_LT(*page->currentReward(), BigDigit(200));
  Run(0.6);
  EXPECT_EQ(*page->currentReward(), BigDigit(200));
}

TEST_F(Page, HiddenPageShowsTheRewardWithoutCounting) {
  page->gameObject().SetActive(false);
  Bind({.name = "Hidden", .lvl = {1, 0, 0}, .bought = true, .rewardStep = {7, 0, 0}});
  // With the page inactive the figure must be right at once, 100 + 1 x 7 = 107, with no count left
  // pending.
  EXPECT_FALSE(page->countingUp());
  EXPECT_EQ(page->rewardTM->text, "107");
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

using Kind = FeedbackEffect::Kind;

TEST_F(Page, TheButtonSaysWhatTheNextUpgradeDoesAsTheFiguresWillChange) {
  // 30 s raids: the hull's steps of 12 s reach the floor of 0 s on its last
  // level, where the raid can shorten by only 6 s more.
  struct Case {
    const char* name;
    std::array<int32_t, 3> lvl;
    bool bought;
    const char* effect;  // empty: no effect line
  };
  // The line gives the change the figures will really make. At hull 2 the raid is 30 - 24 = 6 s,
  // so a step of 12 can take away just 6. With the hull full it is at 0 s, so the guns' raid step
  // is left out and their +10 remains. The minus is the character U+2212, not the hyphen used in
  // the bonus text.
  const Case cases[] = {
      {"not bought", {0, 0, 0}, false, ""},
      {"first hull level", {0, 0, 0}, true, "raid \u221212 s"},
      {"last hull level, at the floor", {2, 0, 0}, true, "raid \u22126 s"},
      {"sail", {3, 1, 0}, true, "coin +25"},
      {"guns, the raid already at 0 s", {3, 3, 0}, true, "coin +10"},
      {"everything bought", {3, 3, 3}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index in the array goes into the name, so no two rows share a pier name.
    Bind({.name = std::string("Effect") + std::to_string(&c - cases), .lvl = c.lvl, .bought = c.bought,
          .raidStep = {-12, 0, -0.1f}, .rewardStep = {0, 25, 10}});
    EXPECT_EQ(Shown(page->effectTM.get()), *c.effect != 0);
    if (*c.effect) {
      EXPECT_EQ(Content(page->effectTM.get()), c.effect);
    }
  }
  // The page is still bound to the last row, where everything is bought.
  EXPECT_EQ(Content(page->upBtnTM.get()), "MAX LEVEL");
}

class PageFeedback : public Page {
 protected:
  // The effects are put on the five widgets whose reaction the tests read. Playing() uses the
  // result of Of() without a check, so it should be given widgets from this list.
  PageFeedback() {
    for (Component* c : std::initializer_list<Component*>{page->upgradeBtn.get(), page->costTxt.get(),
                                                          page->upLevelTM.get(), page->raidTimeTM.get(),
                                                          page->rewardTM.get()}) {
      c->gameObject().AddComponent<FeedbackEffect>();
    }
  }
  static Kind Playing(Component* c) { return FeedbackEffect::Of(c)->playing(); }
};

TEST_F(PageFeedback, ARefusedPressShakesTheButtonAndFlashesThePrice) {
  testing::SetMoney(*scene, BigDigit(5));
  Bind({.name = "Sloop", .price = 100});
  ASSERT_EQ(page->state(), State::NotBought);
  ASSERT_FALSE(page->upgradeBtn->interactable);
  // The click reaches the page even though the button is not interactable; the page answers with
  // the effects and buys nothing.
  page->upgradeBtn->Click();
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::Shake);
  EXPECT_EQ(Playing(page->costTxt.get()), Kind::Flash);
  EXPECT_FALSE(page->pier()->shipExist());
  Run(0.4);
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::None);
  EXPECT_EQ(Playing(page->costTxt.get()), Kind::None);
}

TEST_F(PageFeedback, ALockedPageShakesWithoutAPriceAndAFullOneDoesNothing) {
  Bind({.name = "Locked", .minLvl = 9});
  page->upgradeBtn->Click();
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::Shake);
  EXPECT_EQ(Playing(page->costTxt.get()), Kind::None);
  // Lets the shake run out first. Otherwise the check for Kind::None on the full ship could meet
  // the shake of the locked one.
  Run(0.4);
  Bind({.name = "Full", .lvl = {3, 3, 3}, .bought = true});
  ASSERT_EQ(page->state(), State::MaxLevel);
  page->upgradeBtn->Click();
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::None);
}

TEST_F(PageFeedback, APurchasePopsTheButtonAndTheFiguresItChanged) {
  testing::SetMoney(*scene, BigDigit(1, 6));
  // Hull shortens the raid; the sail pays more.
  Bind({.name = "Pops", .max = {1, 1, 1}, .bought = true, .raidStep = {-1, 0, 0}, .rewardStep = {0, 5, 0}});
  // Each detail has a single level, so this click fills the hull, 30 - 1 = 29 s, and the next one
  // buys the sail. The figure that changed pops and the other stays still.
  page->upgradeBtn->Click();
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::Pop);
  EXPECT_EQ(Playing(page->upLevelTM.get()), Kind::Pop);
  EXPECT_EQ(Playing(page->raidTimeTM.get()), Kind::Pop);
  EXPECT_EQ(Playing(page->rewardTM.get()), Kind::None);
  EXPECT_EQ(Content(page->raidTimeTM.get()), "29s");
  // Ends the first set of pops, so that an effect seen after the next click belongs to that click.
  Run(0.4);
  page->upgradeBtn->Click();
  EXPECT_EQ(Playing(page->rewardTM.get()), Kind::Pop);
  EXPECT_EQ(Playing(page->raidTimeTM.get()), Kind::None);
  // Buying the ship itself pops its level, shown from that moment on.
  Bind({.name = "New", .price = 100});
  page->upgradeBtn->Click();
  EXPECT_EQ(page->state(), State::Bought);
  EXPECT_EQ(Playing(page->upgradeBtn.get()), Kind::Pop);
  EXPECT_EQ(Playing(page->upLevelTM.get()), Kind::Pop);
}

}  // namespace
}  // namespace cove
