// The ads service the game calls: initialisation with the application
// identifier, and interstitial, rewarded-video and banner ads that are loaded
// with a request, asked whether they are loaded, and shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace cove {

// A request built with no options: the game sends no keywords, targeting or extras.
struct AdRequest {};

// The standard 320 x 50 banner is the only size the game asks for.
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

// Destroying a handle drops its ad; the service calls nothing of a dropped ad.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the ad when it is loaded; a shown ad is no longer loaded.
  virtual void Show() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the video when it is loaded. onUserEarnedReward runs later, on the
  // main thread, only if the player watches the video to the end.
  virtual void Show(std::function<void()> onUserEarnedReward) = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  // A full-screen ad (an interstitial or a video) covers the app right now.
  // A device's service draws it over the app; a local one leaves the app to
  // draw a stand-in while this is true.
  virtual bool FullScreenAdShowing() const { return false; }
  // The full-screen ad up is a video that pays when it ends (an interstitial
  // pays nothing).
  virtual bool RewardedAdShowing() const { return false; }
};

}  // namespace cove
