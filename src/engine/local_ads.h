// The local ads service: no network, but ads that "load" after a short
// simulated delay, rewarded videos that are watched to the end or closed
// early as set, and a record of everything the game asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads_service.h"

namespace cove {

enum class RewardedOutcome { WatchedToEnd, ClosedEarly };

struct LocalAdsOptions {
  // Simulated time from a load request to a loaded ad.
  double loadSeconds = 1.0;
  // Simulated length of a rewarded video; its outcome arrives with the first
  // Update at or after it (0: the next Update).
  double videoSeconds = 0.0;
  // Simulated time an interstitial stays on the screen once shown.
  double interstitialSeconds = 0.0;
};

// One line of the record: which ad ("app" for the service itself), its unit
// identifier, and what happened ("created", "load requested", "loaded",
// "load failed", "shown", "show refused", "hidden", "watched to the end",
// "closed early", "closed", "dropped", "initialised").
struct AdRecord {
  std::string ad;
  std::string unitId;
  std::string what;
  friend bool operator==(const AdRecord&, const AdRecord&) = default;
};

// An ad whose handle the game still holds.
struct LiveAd {
  std::string ad;
  std::string unitId;
  std::string state;  // "created", "loading", "loaded", "failed", "playing", "shown"
  bool visible = false;  // banners: shown and not hidden
};

class LocalAds final : public AdsService {
 public:
  using Options = LocalAdsOptions;

  explicit LocalAds(Options options = {});
  ~LocalAds() override;
  LocalAds(const LocalAds&) = delete;
  LocalAds& operator=(const LocalAds&) = delete;

  void Initialize(const std::string& appId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;

  // Moves simulated time: loads complete, videos end and pay their reward
  // callbacks. Called by the game loop (or a test) with the frame time.
  void Update(double dt);
  bool FullScreenAdShowing() const override;

  // How the next rewarded videos shown will end.
  void SetRewardedOutcome(RewardedOutcome outcome);
  RewardedOutcome rewardedOutcome() const;
  // From now on every load fails (no fill), as a device without a network.
  void SetLoadsFail(bool fail);
  // As it was made: nothing initialised, loaded or recorded. Ads made
  // before keep the old state and reach nothing of the new.
  void Reset();

  bool initialized() const;
  const std::string& appId() const;
  const std::vector<AdRecord>& history() const;
  std::vector<LiveAd> ads() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace cove
