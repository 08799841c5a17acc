// The local ads service: loading after its delay in stepped time, ads that
// never fill, one show per load, rewarded videos that end in either way, and
// dropped handles that the service forgets.
#include "engine/local_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cove {
namespace {

TEST(LocalAds, AnAdLoadsOnceItsDelayHasPassedInSteppedTime) {
  LocalAds ads(LocalAdsOptions{.loadSeconds = 0.5});
  auto ad = ads.CreateInterstitial("unit");
  ad->LoadAd(AdRequest{});
  for (int i = 0; i < 29; ++i) ads.Update(1.0 / 60.0);
  EXPECT_FALSE(ad->IsLoaded());
  ads.Update(1.0 / 60.0);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(ads.history().back(), (AdRecord{"interstitial", "unit", "show refused"}));
}

TEST(LocalAds, AdsWithoutAUnitOrWithoutFillNeverLoad) {
  LocalAds ads;
  auto noUnit = ads.CreateRewarded("");
  noUnit->LoadAd(AdRequest{});
  ads.SetLoadsFail(true);
  auto noFill = ads.CreateRewarded("unit");
  noFill->LoadAd(AdRequest{});
  ads.Update(10);
  EXPECT_FALSE(noUnit->IsLoaded());
  EXPECT_FALSE(noFill->IsLoaded());
  ads.SetLoadsFail(false);
  noFill->LoadAd(AdRequest{});  // a failed ad can be asked for again
  ads.Update(10);
  EXPECT_TRUE(noFill->IsLoaded());
}

TEST(LocalAds, ARewardedVideoPaysAfterItsLengthOnlyWhenWatchedToTheEnd) {
  for (RewardedOutcome outcome : {RewardedOutcome::WatchedToEnd, RewardedOutcome::ClosedEarly}) {
    const bool watched = outcome == RewardedOutcome::WatchedToEnd;
    SCOPED_TRACE(watched);
    LocalAds ads(LocalAdsOptions{.loadSeconds = 1, .videoSeconds = 30});
    ads.SetRewardedOutcome(outcome);
    auto ad = ads.CreateRewarded("unit");
    ad->LoadAd(AdRequest{});
    ads.Update(1);
    int paid = 0;
    ad->Show([&] { ++paid; });
    ad->LoadAd(AdRequest{});  // the next video loads while this one plays
    ads.Update(29);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads.ads()[0].state, "playing");
    ads.Update(1);
    EXPECT_EQ(paid, watched ? 1 : 0);
    EXPECT_EQ(ads.history().back().what, watched ? "watched to the end" : "closed early");
    EXPECT_TRUE(ad->IsLoaded());
    ads.Update(100);
    EXPECT_EQ(paid, watched ? 1 : 0);  // paid once
  }
}

TEST(LocalAds, ADroppedHandleIsForgottenAndNeverPays) {
  LocalAds ads;
  auto ad = ads.CreateRewarded("unit");
  ad->LoadAd(AdRequest{});
  ads.Update(1);
  int paid = 0;
  ad->Show([&] { ++paid; });
  ad.reset();
  ads.Update(1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(ads.ads().empty());
  EXPECT_EQ(ads.history().back(), (AdRecord{"rewarded", "unit", "dropped"}));
}

TEST(LocalAds, ABannerIsOnScreenWhileShownAndLoaded) {
  LocalAds ads;
  auto banner = ads.CreateBanner("unit", AdSize::Banner, AdPosition::Bottom);
  banner->LoadAd(AdRequest{});
  banner->Show();
  EXPECT_FALSE(ads.ads()[0].visible);  // nothing to show until it has loaded
  ads.Update(1);
  EXPECT_TRUE(ads.ads()[0].visible);
  banner->Hide();
  EXPECT_FALSE(ads.ads()[0].visible);
}

}  // namespace
}  // namespace cove
