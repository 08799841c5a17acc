// Scene file fields of the services' components.
#include "core/game_sounds.h"
#include "services/ambient_motion_settings.h"
#include "services/event_sounds.h"
#include "services/new_voyage.h"
#include "services/settings_window.h"
#include "services/sound_settings.h"
#include "scene/bindings/bindings.h"
#include "services/ad_manager.h"
#include "services/ad_screen.h"
#include "services/analytics_event_controller.h"
#include "services/notifications.h"
#include "services/rank_controller.h"
#include "services/rewarded_button.h"
#include "services/tap_tic_game.h"
#include "ui/progress_bar.h"

namespace cove {

// Tells the registry how to fill the services components from their JSON and which named calls a
// scene may make on them. Add stores a binder that runs when the scene builder makes the
// component: fields read with f(...) must be present, while Optional keeps the component's own
// default. Once the binder returns, the builder rejects any key it did not read, so a new field
// must be listed here before a scene can use it. A type's Add must come before its AddAction
// calls, which look the entry up with at() and throw if it is absent.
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
    // Money is the starting value, so a button without "video" gets Video::Money. The match is
    // exact: "Bonus" gives Video::Bonus, while "bonus" reaches the Fail below, which throws a
    // SceneError.
    std::string video = "Money";
    f.Optional("video", video);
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
    // The callback holds a Ref instead of the reference b and tests it first, so a call handed
    // over when the Ref is empty is dropped.
    Ref<RewardedButton> self(&b);
    ReadCalls("onWatched", f, [self](std::function<void()> call) {
      if (self) self->AddOnWatched(std::move(call));
    });
  });
  r.AddAction<RewardedButton>("RewardedButton", "Watch", [](RewardedButton& b) { b.Watch(); });
  r.Add<AdScreen>("AdScreen", [](AdScreen& a, FieldReader& f) {
    f("screen", a.screen);
    f.Optional("notice", a.notice);
  });
  // The strings are the action names that lookups must match letter by letter, so after renaming
  // one here FindAction returns null for the old name. Methods in this table must take no
  // arguments and return void.
  const std::pair<const char*, void (AdManager::*)()> adActions[] = {
      {"RequestBunner", &AdManager::RequestBunner},
      {"HideBanner", &AdManager::HideBanner},
      {"RequestFullScreenAd", &AdManager::RequestFullScreenAd},
      {"ShowFullScreenAd", &AdManager::ShowFullScreenAd},
      {"RequestRewardedAdMoney", &AdManager::RequestRewardedAdMoney},
      {"RequestRewardedAdBlackShip", &AdManager::RequestRewardedAdBlackShip},
      {"RequestRewardedAdBonus", &AdManager::RequestRewardedAdBonus},
  };
  for (auto [name, method] : adActions) {
    // The method pointer is captured by value because the registry keeps the lambda long after
    // this loop has ended.
    r.AddAction<AdManager>("AdManager", name, [method](AdManager& a) { (a.*method)(); });
  }
  // An empty binder reads nothing, so the only key a scene may give here is "type", which the
  // builder has already skipped; any other fails as an unknown field.
  r.Add<AnalyticsEventController>("AnalyticsEventController", [](AnalyticsEventController&, FieldReader&) {});
  r.Add<Notifications>("Notifications", [](Notifications& n, FieldReader& f) {
    // The titles and descriptions must be in the scene; the channel IDs, channel names and icons
    // below fall back to the values Notifications starts with.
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
  r.Add<TapTicGame>("TapTicGame", [](TapTicGame& t, FieldReader& f) {
    f.Optional("tapticBackground", t.tapticBackground);
    f.Optional("tapticIcon", t.tapticIcon);
    f.Optional("backgroundOn", t.backgroundOn);
    f.Optional("backgroundOff", t.backgroundOff);
    f.Optional("iconOn", t.iconOn);
    f.Optional("iconOff", t.iconOff);
    // Marks the key as read without looking at its value, so a scene that carries "island" still
    // passes the unknown-field check.
    f.Skip("island");
  });
  r.AddAction<TapTicGame>("TapTicGame", "Toggle", [](TapTicGame& t) { t.Toggle(); });
  r.Add<AmbientMotionSettings>("AmbientMotionSettings", [](AmbientMotionSettings&, FieldReader&) {});
  r.AddAction<AmbientMotionSettings>("AmbientMotionSettings", "Toggle", [](AmbientMotionSettings& m) { m.Toggle(); });
  r.Add<RankController>("RankController", [](RankController& c, FieldReader& f) {
    f("progress", c.progress);
    f("rankNumber", c.rankNumber);
    f("rankName", c.rankName);
    f("names", c.names);
    f("levels", c.levels);
  });
  r.Add<EventSounds>("EventSounds", [](EventSounds&, FieldReader&) {});
  r.Add<SoundSettings>("SoundSettings", [](SoundSettings& s, FieldReader& f) {
    f.Optional("music", s.music);
    // A name other than kSeaMusic is refused while the scene is built. An empty name passes, and
    // the test also covers the default when the field is left out.
    if (!s.music.empty() && s.music != GameSounds::kSeaMusic) {
      FieldReader::Fail(f.where() + ".music", "no music named \"" + s.music + "\"");
    }
  });
  r.AddAction<SoundSettings>("SoundSettings", "ToggleEffects", [](SoundSettings& s) { s.ToggleEffects(); });
  r.AddAction<SoundSettings>("SoundSettings", "ToggleMusic", [](SoundSettings& s) { s.ToggleMusic(); });
  r.Add<SettingsWindow>("SettingsWindow", [](SettingsWindow& w, FieldReader& f) {
    // The vibration and motion fields may be absent from a scene, but window, confirm, sound,
    // effectsState and musicState may not.
    f("window", w.window);
    f("confirm", w.confirm);
    f("sound", w.sound);
    f.Optional("vibration", w.vibration);
    f("effectsState", w.effectsState);
    f("musicState", w.musicState);
    f.Optional("vibrationState", w.vibrationState);
    f.Optional("motion", w.motion);
    f.Optional("motionState", w.motionState);
    f.Optional("motionSwitch", w.motionSwitch);
    f.Optional("effectsSwitch", w.effectsSwitch);
    f.Optional("musicSwitch", w.musicSwitch);
    f.Optional("onColor", w.onColor);
    f.Optional("offColor", w.offColor);
  });
  r.Add<NewVoyage>("NewVoyage", [](NewVoyage& v, FieldReader& f) {
    f.Optional("unlockLevel", v.unlockLevel);
    f.Optional("renownPerLevel", v.renownPerLevel);
    // The negated >= also turns away a NaN, which a plain < 0 test would let through. 0 is
    // accepted, -1 is not, and a default left in place is tested too.
    if (!(v.renownPerLevel >= 0)) FieldReader::Fail(f.where() + ".renownPerLevel", "must be 0 or more");
    f("offer", v.offer);
    f("confirm", v.confirm);
    f.Optional("gainText", v.gainText);
    f.Optional("hudText", v.hudText);
  });
  r.AddAction<NewVoyage>("NewVoyage", "Ask", [](NewVoyage& v) { v.Ask(); });
  r.AddAction<NewVoyage>("NewVoyage", "Cancel", [](NewVoyage& v) { v.Cancel(); });
  r.AddAction<NewVoyage>("NewVoyage", "Confirm", [](NewVoyage& v) { v.Confirm(); });
  r.AddAction<SettingsWindow>("SettingsWindow", "Open", [](SettingsWindow& w) { w.Open(); });
  r.AddAction<SettingsWindow>("SettingsWindow", "Close", [](SettingsWindow& w) { w.Close(); });
  r.AddAction<SettingsWindow>("SettingsWindow", "AskReset", [](SettingsWindow& w) { w.AskReset(); });
  r.AddAction<SettingsWindow>("SettingsWindow", "CancelReset", [](SettingsWindow& w) { w.CancelReset(); });
  r.AddAction<SettingsWindow>("SettingsWindow", "ConfirmReset", [](SettingsWindow& w) { w.ConfirmReset(); });
}

}  // namespace cove
