// AdManager: the game's one contact with the ads service. Initialises it,
// keeps one interstitial, three rewarded videos (offered for money, the black
// ship and a bonus) and an optional banner, loads them and shows one when a
// control asks. A completed rewarded video pays what its control offered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads_service.h"
#include "engine/component.h"

namespace cove {

// The ad network's identifiers, in one place. The application and unit
// identifiers are the network's published test values, so a build never
// serves real ads by accident; the scene overrides them.
namespace ad_ids {
inline constexpr const char* kApp = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
}  // namespace ad_ids

class AdManager : public Component {
 public:
  COVE_COMPONENT(AdManager)

  static constexpr const char* kFullScreenNotLoaded = "Full screen Ad not loaded";
  static constexpr const char* kRewardedNotLoaded = "Rewarded Ad not loaded";

  // Scene configuration.
  std::string appID = ad_ids::kApp;
  std::string bannerID;
  std::string fullScreenAdID;
  std::string rewardedAdIDMoney;
  std::string rewardedAdIDBlackShip;
  std::string rewardedAdIDBonus;
  // The unit the three rewarded identifiers are all set to on the first frame.
  std::string rewardedTestAdID = ad_ids::kTestRewarded;
  float calmInterval = 300;

  // The registered manager of this scene, or null.
  static AdManager* instance(Scene& scene);

  void RequestBunner();
  void HideBanner();
  void RequestFullScreenAd();
  void ShowFullScreenAd();
  // Shows the interstitial at a calm moment only: no window is open (never
  // over a reward), it is loaded, and calmInterval seconds of play passed
  // since the last one (or since the start); then loads the next.
  void ShowFullScreenAdWhenCalm();
  void RequestRewardedAdMoney();
  void RequestRewardedAdBlackShip();
  void RequestRewardedAdBonus();
  // onCompleted runs only when the video is watched to the end (never when it
  // is closed early, not loaded, or this manager is gone by then).
  void ShowRewardedAdMoney(std::function<void()> onCompleted = {});
  void ShowRewardedAdBlackShip(std::function<void()> onCompleted = {});
  void ShowRewardedAdBonus(std::function<void()> onCompleted = {});

  // Handles, for tools and tests; null until created.
  const BannerView* bannerView() const { return bannerView_.get(); }
  const InterstitialAd* fullScreenAd() const { return fullScreenAd_.get(); }
  const RewardedAd* rewardedAdMoney() const { return rewardedAdMoney_.get(); }
  const RewardedAd* rewardedAdBlackShip() const { return rewardedAdBlackShip_.get(); }
  const RewardedAd* rewardedAdBonus() const { return rewardedAdBonus_.get(); }
  bool bannerShown() const { return bannerShown_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  // Only the registered manager acts; a duplicate stays inert.
  bool Registered() const;
  void Request(const std::unique_ptr<RewardedAd>& ad);
  void Show(const std::unique_ptr<RewardedAd>& ad, std::function<void()> onCompleted);

  std::unique_ptr<BannerView> bannerView_;
  std::unique_ptr<InterstitialAd> fullScreenAd_;
  std::unique_ptr<RewardedAd> rewardedAdMoney_;
  std::unique_ptr<RewardedAd> rewardedAdBlackShip_;
  std::unique_ptr<RewardedAd> rewardedAdBonus_;
  bool bannerShown_ = false;
  double lastInterstitial_ = 0;  // scene time
  bool interstitialUp_ = false;
};

}  // namespace cove
