// Loading and showing ads.
#include "services/ad_manager.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

namespace {
// The registered manager belongs to the scene, so a new scene starts afresh.
struct AdManagerSlot {
  Ref<AdManager> instance;
};
}  // namespace

AdManager* AdManager::instance(Scene& scene) { return scene.Shared<AdManagerSlot>().instance.get(); }

void AdManager::Awake() {
  if (AdsService* ads = scene().ads()) ads->Initialize(appID);
  auto& slot = scene().Shared<AdManagerSlot>();
  if (!slot.instance) {
    slot.instance = this;
    return;
  }
  // The engine destroys whole objects only; switching the duplicate off keeps
  // whatever else shares its object, and it never loads or shows anything.
  SetEnabled(false);
}

void AdManager::OnDestroy() {
  auto& slot = scene().Shared<AdManagerSlot>();
  if (slot.instance.get() == this) slot.instance.reset();
}

bool AdManager::Registered() const { return scene().Shared<AdManagerSlot>().instance.get() == this; }

void AdManager::Start() {
  rewardedAdIDMoney = rewardedTestAdID;
  rewardedAdIDBlackShip = rewardedTestAdID;
  rewardedAdIDBonus = rewardedTestAdID;
  RequestFullScreenAd();
  if (AdsService* ads = scene().ads()) {
    rewardedAdMoney_ = ads->CreateRewarded(rewardedAdIDMoney);
    rewardedAdBlackShip_ = ads->CreateRewarded(rewardedAdIDBlackShip);
    rewardedAdBonus_ = ads->CreateRewarded(rewardedAdIDBonus);
  }
  RequestRewardedAdMoney();
  RequestRewardedAdBlackShip();
  RequestRewardedAdBonus();
}

void AdManager::RequestBunner() {
  AdsService* ads = scene().ads();
  if (!ads || !Registered()) return;
  // The old banner goes with its handle, so two never stack on screen.
  bannerView_ = ads->CreateBanner(bannerID, AdSize::Banner, AdPosition::Bottom);
  bannerView_->LoadAd(AdRequest{});
  bannerView_->Show();
  bannerShown_ = true;
}

void AdManager::HideBanner() {
  if (!bannerView_) return;
  bannerView_->Hide();
  bannerShown_ = false;
}

void AdManager::RequestFullScreenAd() {
  AdsService* ads = scene().ads();
  if (!ads || !Registered()) return;
  fullScreenAd_ = ads->CreateInterstitial(fullScreenAdID);
  fullScreenAd_->LoadAd(AdRequest{});
}

void AdManager::ShowFullScreenAd() {
  if (fullScreenAd_ && fullScreenAd_->IsLoaded()) {
    fullScreenAd_->Show();
  } else {
    scene().Log(kFullScreenNotLoaded);
  }
}

void AdManager::ShowFullScreenAdWhenCalm() {
  if (!Registered() || !fullScreenAd_ || !fullScreenAd_->IsLoaded()) return;
  if (scene().time() - lastInterstitial_ < calmInterval) return;
  bool windowOpen = false;
  scene().ForEachObject([&](GameObject& o) {
    if (const Modal* m = o.GetComponent<Modal>(); m && m->IsOpen()) windowOpen = true;
  });
  if (windowOpen) return;
  lastInterstitial_ = scene().time();
  fullScreenAd_->Show();
  // The next one is asked for once this one is off the screen: a new handle
  // now would drop the ad being shown.
  interstitialUp_ = true;
}

void AdManager::Update() {
  if (!interstitialUp_) return;
  const AdsService* ads = scene().ads();
  if (ads && ads->FullScreenAdShowing()) return;
  interstitialUp_ = false;
  RequestFullScreenAd();
}

void AdManager::Request(const std::unique_ptr<RewardedAd>& ad) {
  // Before the first frame there is no handle yet; the first frame loads it.
  if (ad) ad->LoadAd(AdRequest{});
}

void AdManager::Show(const std::unique_ptr<RewardedAd>& ad, std::function<void()> onCompleted) {
  if (!ad || !ad->IsLoaded()) {
    scene().Log(kRewardedNotLoaded);
    return;
  }
  // The reward arrives after the video; by then this manager (and the scene)
  // may be gone, and a gone manager pays nothing.
  Ref<AdManager> self(this);
  ad->Show([self, pay = std::move(onCompleted)] {
    if (self && pay) pay();
  });
}

void AdManager::RequestRewardedAdMoney() { Request(rewardedAdMoney_); }
void AdManager::RequestRewardedAdBlackShip() { Request(rewardedAdBlackShip_); }
void AdManager::RequestRewardedAdBonus() { Request(rewardedAdBonus_); }
void AdManager::ShowRewardedAdMoney(std::function<void()> onCompleted) {
  Show(rewardedAdMoney_, std::move(onCompleted));
}
void AdManager::ShowRewardedAdBlackShip(std::function<void()> onCompleted) {
  Show(rewardedAdBlackShip_, std::move(onCompleted));
}
void AdManager::ShowRewardedAdBonus(std::function<void()> onCompleted) {
  Show(rewardedAdBonus_, std::move(onCompleted));
}

void AdManager::Describe(Fields& f) const {
  f.Add("appID", appID);
  f.Add("bannerID", bannerID);
  f.Add("fullScreenAdID", fullScreenAdID);
  f.Add("rewardedAdIDMoney", rewardedAdIDMoney);
  f.Add("rewardedAdIDBlackShip", rewardedAdIDBlackShip);
  f.Add("rewardedAdIDBonus", rewardedAdIDBonus);
  f.Add("bannerShown", bannerShown_);
  f.Add("fullScreenAdLoaded", fullScreenAd_ && fullScreenAd_->IsLoaded());
  f.Add("rewardedAdMoneyLoaded", rewardedAdMoney_ && rewardedAdMoney_->IsLoaded());
  f.Add("rewardedAdBlackShipLoaded", rewardedAdBlackShip_ && rewardedAdBlackShip_->IsLoaded());
  f.Add("rewardedAdBonusLoaded", rewardedAdBonus_ && rewardedAdBonus_->IsLoaded());
}

}  // namespace cove
