// The ads component over the local ads service: what it creates and loads on
// its first frame, the two log lines for ads that are not loaded, one show
// per load, rewards only for videos watched to the end, the banner, the
// single registered manager, and a scene without an ads service.
#include "services/ad_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/local_ads.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using Lines = std::vector<std::string>;

class Ads : public testing::SceneFixture {
 protected:
  Ads() {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    WithService(&ads);
  }
  ~Ads() override { scene.reset(); }

  void WithService(AdsService* service) {
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, nullptr, service});
    faults.Watch(*scene);
    scene->SetLogSink(nullptr);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // A manager on its own object; started unless asked otherwise.
  AdManager& Manager(bool start = true, std::string fullScreenId = ad_ids::kTestInterstitial) {
    GameObject& o = scene->CreateObject("ads");
    auto& m = o.AddComponent<AdManager>();
    m.fullScreenAdID = std::move(fullScreenId);
    m.bannerID = ad_ids::kTestBanner;
    if (start) Frame();
    return m;
  }

  // Every ad requested so far finishes loading.
  void LoadAll() { ads.Update(LocalAdsOptions{}.loadSeconds); }

  const Lines& log() const { return scene->logLines(); }

  LocalAds ads;
};

TEST_F(Ads, CreationInitialisesAndTheFirstFrameLoadsOneInterstitialAndThreeRewardedVideos) {
  GameObject& o = scene->CreateObject("ads");
  auto& m = o.AddComponent<AdManager>();
  m.appID = "ca-app-pub-0000000000000000~1111111111";
  m.fullScreenAdID = "interstitial-unit";
  m.rewardedAdIDMoney = "configured-money-unit";
  m.rewardedTestAdID = "rewarded-test-unit";
  // Created with its object: already registered and the service initialised with the
  // identifier it had then (the scene's setting in a built scene).
  EXPECT_EQ(AdManager::instance(*scene), &m);
  ASSERT_EQ(ads.history().size(), 1u);
  EXPECT_EQ(ads.history()[0], (AdRecord{"app", ad_ids::kApp, "initialised"}));

  Frame();
  EXPECT_EQ(m.rewardedAdIDMoney, "rewarded-test-unit");
  EXPECT_EQ(m.rewardedAdIDBlackShip, "rewarded-test-unit");
  EXPECT_EQ(m.rewardedAdIDBonus, "rewarded-test-unit");
  const std::vector<AdRecord> expected = {
      {"app", ad_ids::kApp, "initialised"},
      {"interstitial", "interstitial-unit", "created"},
      {"interstitial", "interstitial-unit", "load requested"},
      {"rewarded", "rewarded-test-unit", "created"},
      {"rewarded", "rewarded-test-unit", "created"},
      {"rewarded", "rewarded-test-unit", "created"},
      {"rewarded", "rewarded-test-unit", "load requested"},
      {"rewarded", "rewarded-test-unit", "load requested"},
      {"rewarded", "rewarded-test-unit", "load requested"},
  };
  EXPECT_EQ(ads.history(), expected);
  EXPECT_FALSE(m.fullScreenAd()->IsLoaded());
  LoadAll();
  EXPECT_TRUE(m.fullScreenAd()->IsLoaded());
  EXPECT_TRUE(m.rewardedAdMoney()->IsLoaded());
  EXPECT_TRUE(m.rewardedAdBlackShip()->IsLoaded());
  EXPECT_TRUE(m.rewardedAdBonus()->IsLoaded());
  EXPECT_EQ(log(), Lines{});
}

TEST_F(Ads, InterstitialIsShownOncePerLoadAndLogsWhenNotLoaded) {
  AdManager& m = Manager();
  m.ShowFullScreenAd();  // still loading
  EXPECT_EQ(log(), Lines{"Full screen Ad not loaded"});

  LoadAll();
  m.ShowFullScreenAd();
  EXPECT_EQ(ads.history().back(), (AdRecord{"interstitial", ad_ids::kTestInterstitial, "shown"}));
  m.ShowFullScreenAd();  // nothing reloads it
  EXPECT_EQ(log(), (Lines{"Full screen Ad not loaded", "Full screen Ad not loaded"}));

  m.RequestFullScreenAd();  // a new handle replaces the shown one
  LoadAll();
  m.ShowFullScreenAd();
  EXPECT_EQ(log().size(), 2u);
  EXPECT_EQ(ads.ads().size(), 4u);  // the old interstitial was dropped
}

TEST_F(Ads, InterstitialWithoutAUnitIdentifierNeverLoads) {
  AdManager& m = Manager(true, "");
  LoadAll();
  m.ShowFullScreenAd();
  EXPECT_EQ(log(), Lines{"Full screen Ad not loaded"});
}

// Each rewarded video: one show per load, the log line otherwise, and a
// request loads the same handle again.
TEST_F(Ads, EachRewardedVideoIsShownOncePerLoad) {
  using Show = void (AdManager::*)(std::function<void()>);
  using Request = void (AdManager::*)();
  using Handle = const RewardedAd* (AdManager::*)() const;
  struct Case {
    const char* name;
    Show show;
    Request request;
    Handle handle;
  } cases[] = {
      {"money", &AdManager::ShowRewardedAdMoney, &AdManager::RequestRewardedAdMoney, &AdManager::rewardedAdMoney},
      {"black ship", &AdManager::ShowRewardedAdBlackShip, &AdManager::RequestRewardedAdBlackShip,
       &AdManager::rewardedAdBlackShip},
      {"bonus", &AdManager::ShowRewardedAdBonus, &AdManager::RequestRewardedAdBonus, &AdManager::rewardedAdBonus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithService(&ads);
    AdManager& m = Manager();
    (m.*c.show)({});  // still loading
    LoadAll();
    const RewardedAd* handle = (m.*c.handle)();
    (m.*c.show)({});
    (m.*c.show)({});
    EXPECT_EQ(log(), (Lines{"Rewarded Ad not loaded", "Rewarded Ad not loaded"}));
    EXPECT_FALSE(handle->IsLoaded());

    (m.*c.request)();
    LoadAll();
    EXPECT_EQ((m.*c.handle)(), handle);  // loaded again, not recreated
    EXPECT_TRUE(handle->IsLoaded());
    (m.*c.show)({});
    EXPECT_EQ(log().size(), 2u);
  }
}

TEST_F(Ads, OnlyAVideoWatchedToTheEndPays) {
  struct Case {
    const char* name;
    RewardedOutcome outcome;
    bool loaded;
    int paid;
  } cases[] = {
      {"watched to the end", RewardedOutcome::WatchedToEnd, true, 1},
      {"closed early", RewardedOutcome::ClosedEarly, true, 0},
      {"not loaded", RewardedOutcome::WatchedToEnd, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithService(&ads);
    ads.SetRewardedOutcome(c.outcome);
    AdManager& m = Manager();
    if (c.loaded) LoadAll();
    int paid = 0;
    m.ShowRewardedAdMoney([&] { ++paid; });
    EXPECT_EQ(paid, 0);  // the reward comes after the video, not inside the show
    ads.Update(0.0);
    ads.Update(1.0);
    EXPECT_EQ(paid, c.paid);
  }
}

TEST_F(Ads, AManagerGoneBeforeTheVideoEndsPaysNothing) {
  ads.SetRewardedOutcome(RewardedOutcome::WatchedToEnd);
  AdManager& m = Manager();
  LoadAll();
  int paid = 0;
  m.ShowRewardedAdBonus([&] { ++paid; });
  m.gameObject().Destroy();
  Frame();
  ads.Update(1.0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(AdManager::instance(*scene), nullptr);
  EXPECT_EQ(ads.ads().size(), 0u);  // its ads went with it
}

TEST_F(Ads, ASecondManagerStaysInertAndTheFirstStaysRegistered) {
  AdManager& first = Manager();
  AdManager& second = Manager();
  EXPECT_EQ(AdManager::instance(*scene), &first);
  EXPECT_FALSE(second.enabled());
  EXPECT_EQ(second.rewardedAdMoney(), nullptr);  // it never started
  EXPECT_EQ(ads.ads().size(), 4u);               // only the first one's ads
  second.RequestBunner();
  second.RequestFullScreenAd();
  EXPECT_EQ(ads.ads().size(), 4u);
}

TEST_F(Ads, BannerIsShownAtRequestAndHiddenOnlyOnceItExists) {
  AdManager& m = Manager();
  const size_t before = ads.history().size();
  m.HideBanner();  // no banner yet
  EXPECT_EQ(ads.history().size(), before);
  EXPECT_EQ(m.bannerView(), nullptr);

  m.RequestBunner();
  LoadAll();
  auto banner = [&] {
    for (const LiveAd& a : ads.ads()) {
      if (a.ad == "banner") return a;
    }
    return LiveAd{};
  };
  EXPECT_EQ(banner().unitId, ad_ids::kTestBanner);
  EXPECT_TRUE(banner().visible);
  m.HideBanner();
  EXPECT_FALSE(banner().visible);
  EXPECT_FALSE(m.bannerShown());

  m.RequestBunner();  // replaces the old banner rather than stacking a second
  LoadAll();
  int banners = 0;
  for (const LiveAd& a : ads.ads()) banners += a.ad == "banner";
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(banner().visible);
}

TEST_F(Ads, CallsBeforeTheFirstFrameOrWithoutAnAdsServiceOnlyLog) {
  {
    SCOPED_TRACE("before the first frame");
    AdManager& m = Manager(false);
    m.RequestRewardedAdMoney();
    m.ShowRewardedAdMoney([] { ADD_FAILURE() << "paid"; });
    m.ShowFullScreenAd();
    EXPECT_EQ(log(), (Lines{"Rewarded Ad not loaded", "Full screen Ad not loaded"}));
  }
  {
    SCOPED_TRACE("no ads service");
    WithService(nullptr);
    AdManager& m = Manager();
    m.RequestBunner();
    m.HideBanner();
    m.RequestFullScreenAd();
    m.RequestRewardedAdBonus();
    m.ShowRewardedAdBonus([] { ADD_FAILURE() << "paid"; });
    m.ShowFullScreenAd();
    EXPECT_EQ(log(), (Lines{"Rewarded Ad not loaded", "Full screen Ad not loaded"}));
  }
}

}  // namespace
}  // namespace cove
