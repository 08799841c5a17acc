// Scene file fields of the services' components and the tutorials.
#include "engine/ui.h"
#include "rewards/bonus_point.h"
#include "scene/bindings/bindings.h"
#include "services/ad_manager.h"
#include "services/ad_screen.h"
#include "services/rewarded_button.h"
#include "services/analytics_event_controller.h"
#include "services/notifications.h"
#include "services/rank_controller.h"
#include "services/tap_tic_game.h"
#include "tutorial/bonus_tutorial.h"
#include "tutorial/bonus_tutorial_arrow.h"
#include "progression/panel_quests.h"
#include "tutorial/tut1.h"
#include "tutorial/tut2.h"
#include "tutorial/tut3.h"
#include "tutorial/tut4.h"
#include "tutorial/tut5.h"
#include "tutorial/tut6.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_hint.h"
#include "upgrades/pier_manager.h"

namespace cove {

// Registers the service components and the tutorial components, so that a scene file can create
// them by type name and fill in their fields. Each Add pairs a type name with a lambda that reads
// into the object, and each AddAction gives a scene a named call on it. Most of this is direct
// copying; the exceptions are RewardedButton, which turns a text into an enum and collects calls
// to make later, and AdManager, whose simple actions are registered from a table. The lambdas run
// when a component is read, not while this function runs.
void BindServices(ComponentRegistry& r) {
  r.Add<AdManager>("AdManager", [](AdManager& a, FieldReader& f) {
    // The identifiers are settings; each defaults to the test value in one place.
    f.Optional("appID", a.appID);
    f.Optional("bannerID", a.bannerID);
    f.Optional("fullScreenAdID", a.fullScreenAdID);
    f.Optional("rewardedAdIDMoney", a.rewardedAdIDMoney);
    f.Optional("rewardedAdIDBlackShip", a.rewardedAdIDBlackShip);
    f.Optional("rewardedAdIDBonus", a.rewardedAdIDBonus);
    f.Optional("rewardedTestAdID", a.rewardedTestAdID);
    f.Optional("calmInterval", a.calmInterval);
  });
  r.AddAction<AdManager>("AdManager", "ShowFullScreenAdWhenCalm", [](AdManager& a) { a.ShowFullScreenAdWhenCalm(); });
  r.Add<RewardedButton>("RewardedButton", [](RewardedButton& b, FieldReader& f) {
    // Set before the optional read, so a button without a video field ends up as Money, not as an
    // error.
    std::string video = "Money";
    f.Optional("video", video);
    // The match is exact, including case: "Bonus" is accepted and "bonus" goes to the failure at
    // the end. A new kind of video needs a branch here and its name in the message below.
    if (video == "Money") {
      b.video = RewardedButton::Video::Money;
    } else if (video == "BlackShip") {
      b.video = RewardedButton::Video::BlackShip;
    } else if (video == "Bonus") {
      b.video = RewardedButton::Video::Bonus;
    } else {
      FieldReader::Fail(f.where() + ".video", "must be one of Money, BlackShip, Bonus");
    }
    f.Optional("button", b.button);
    // The calls read below are handed over through a callback that may outlive this lambda, so it
    // holds a Ref instead of the plain reference b. The test of self then drops a call whose
    // button no longer exists.
    Ref<RewardedButton> self(&b);
    // Each call listed under onWatched is added separately, so a scene can attach several to one
    // button. The function object is moved, since it is not needed here afterwards.
    ReadCalls("onWatched", f, [self](std::function<void()> call) {
      if (self) self->AddOnWatched(std::move(call));
    });
  });
  r.AddAction<RewardedButton>("RewardedButton", "Watch", [](RewardedButton& b) { b.Watch(); });
  r.Add<AdScreen>("AdScreen", [](AdScreen& a, FieldReader& f) { f("screen", a.screen); });
  // One row per action: the name a scene uses and the method it runs. The pointer type only admits
  // methods without parameters that return nothing. The names are matched as text, so a spelling
  // such as RequestBunner has to stay the same as in the scenes.
  const std::pair<const char*, void (AdManager::*)()> adActions[] = {
      {"RequestBunner", &AdManager::RequestBunner},
      {"HideBanner", &AdManager::HideBanner},
      {"RequestFullScreenAd", &AdManager::RequestFullScreenAd},
      {"ShowFullScreenAd", &AdManager::ShowFullScreenAd},
      {"RequestRewardedAdMoney", &AdManager::RequestRewardedAdMoney},
      {"RequestRewardedAdBlackShip", &AdManager::RequestRewardedAdBlackShip},
      {"RequestRewardedAdBonus", &AdManager::RequestRewardedAdBonus},
  };
  // The method pointer is captured by value because the loop variables end with each pass, while
  // the registered action stays in use afterwards.
  for (auto [name, method] : adActions) {
    r.AddAction<AdManager>("AdManager", name, [method](AdManager& a) { (a.*method)(); });
  }
  r.Add<AnalyticsEventController>("AnalyticsEventController", [](AnalyticsEventController&, FieldReader&) {});
  // The title and description of each of the three notices are required, whereas the channel
  // names, channel identifiers and icons fall back to the component's own values.
  r.Add<Notifications>("Notifications", [](Notifications& n, FieldReader& f) {
    f("levelUpTitle", n.levelUpTitle);
    f("levelUpDescription", n.levelUpDescription);
    f("dailyTitle", n.dailyTitle);
    f("dailyDescription", n.dailyDescription);
    f("sevenDaysTitle", n.sevenDaysTitle);
    f("sevenDaysDescription", n.sevenDaysDescription);
    f.Optional("levelUpNotificationChannelID", n.levelUpNotificationChannelID);
    f.Optional("levelUpNotificationChannelName", n.levelUpNotificationChannelName);
    f.Optional("dailyNotificationChannelID", n.dailyNotificationChannelID);
    f.Optional("dailyNotificationChannelName", n.dailyNotificationChannelName);
    f.Optional("sevenDaysNotificationChannelID", n.sevenDaysNotificationChannelID);
    f.Optional("sevenDaysNotificationChannelName", n.sevenDaysNotificationChannelName);
    f.Optional("smallIcon", n.smallIcon);
    f.Optional("largeIcon", n.largeIcon);
  });
  // All the fields are optional, so a toggle may change only its background, only its icon, or
  // both. The island entry is accepted but stored nowhere.
  r.Add<TapTicGame>("TapTicGame", [](TapTicGame& t, FieldReader& f) {
    f.Optional("tapticBackground", t.tapticBackground);
    f.Optional("tapticIcon", t.tapticIcon);
    f.Optional("backgroundOn", t.backgroundOn);
    f.Optional("backgroundOff", t.backgroundOff);
    f.Optional("iconOn", t.iconOn);
    f.Optional("iconOff", t.iconOff);
    f.Skip("island");
  });
  r.AddAction<TapTicGame>("TapTicGame", "Toggle", [](TapTicGame& t) { t.Toggle(); });
  r.Add<RankController>("RankController", [](RankController& c, FieldReader& f) {
    f("progress", c.progress);
    f("rankNumber", c.rankNumber);
    f("rankName", c.rankName);
    f("names", c.names);
    f("levels", c.levels);
  });
  // Templates and points come in threes, one of each for exp, speed and money, and all six are
  // required. The leading underscore is part of the name in the scene file.
  r.Add<BonusTutorial>("BonusTutorial", [](BonusTutorial& b, FieldReader& f) {
    f("_expTemplate", b._expTemplate);
    f("_speedTemplate", b._speedTemplate);
    f("_moneyTemplate", b._moneyTemplate);
    f("_expPoint", b._expPoint);
    f("_speedPoint", b._speedPoint);
    f("_moneyPoint", b._moneyPoint);
    f.Optional("arrow", b.arrow);
  });
  r.Add<BonusTutorialArrow>("BonusTutorialArrow", [](BonusTutorialArrow& a, FieldReader& f) {
    f.Optional("offset", a.offset);
  });
  // The list of tutorials has to be given, while activateList and stageParameter may be left out.
  r.Add<Tutorial>("Tutorial", [](Tutorial& t, FieldReader& f) {
    f("tutorials", t.tutorials);
    f.Optional("activateList", t.activateList);
    f.Optional("stageParameter", t.stageParameter);
    f.Skip("island");
  });
  r.Add<Tut1>("Tut1", [](Tut1& t, FieldReader& f) { f("pier", t.pier); f.Skip("island"); });
  r.Add<Tut2>("Tut2", [](Tut2& t, FieldReader& f) { f("pier", t.pier); f.Skip("island"); });
  // Unlike its neighbours Tut1 and Tut2, this one has no island entry to pass over.
  r.Add<Tut3>("Tut3", [](Tut3& t, FieldReader& f) {
    f("ships", t.ships);
    f("quests", t.quests);
    f("text", t.text);
  });
  r.Add<Tut4>("Tut4", [](Tut4& t, FieldReader& f) { f("ships", t.ships); });
  r.Add<Tut5>("Tut5", [](Tut5& t, FieldReader& f) {
    f.Optional("button", t.button);
    f.Skip("island");
  });
  // Every field is optional, so a hint can be set up through targets, through searchUnder and
  // searchName, or through both; nothing here demands one of them.
  r.Add<TutorialHint>("TutorialHint", [](TutorialHint& h, FieldReader& f) {
    f.Optional("targets", h.targets);
    f.Optional("searchUnder", h.searchUnder);
    f.Optional("searchName", h.searchName);
    f.Optional("offset", h.offset);
  });
  r.Add<Tut6>("Tut6", [](Tut6& t, FieldReader& f) {
    f("pier", t.pier);
    f.Optional("childUpgrade", t.childUpgrade);
    f.Skip("island");
  });
}

}  // namespace cove
