// A rewarded video offered on a control.
#include "services/rewarded_button.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/ad_manager.h"

namespace cove {

namespace {

// Ties a button to one of three rewarded videos held by the scene's AdManager. Update polls the
// chosen video and sets whether the button responds, while Watch shows the video with a callback
// that counts the view and runs the registered actions. Without a manager, or with an unknown
// video value, nothing is available.
const RewardedAd* VideoOf(const AdManager& m, RewardedButton::Video v) {
  switch (v) {
    case RewardedButton::Video::Money: return m.rewardedAdMoney();
    case RewardedButton::Video::BlackShip: return m.rewardedAdBlackShip();
    case RewardedButton::Video::Bonus: return m.rewardedAdBonus();
  }
  return nullptr;
}

}  // namespace

Button* RewardedButton::TheButton() const { return button ? button.get() : gameObject().GetComponent<Button>(); }

bool RewardedButton::Available() const {
  const AdManager* m = AdManager::instance(scene());
  const RewardedAd* ad = m ? VideoOf(*m, video) : nullptr;
  return ad && ad->IsLoaded();
}

void RewardedButton::Watch() {
  AdManager* m = AdManager::instance(scene());
  // Checked again here because the button's state dates from the last Update, and Watch is public
  // and can be called without the button.
  if (!m || !Available()) return;
  // The reward comes after the video, when this control may be gone: only a
  // control still alive pays.
  Ref<RewardedButton> self(this);
  auto pay = [self] {
    if (!self) return;
    ++self->watched_;
    // The loop runs over a copy, since an action may register another one or remove this control,
    // either of which could invalidate the member list during the loop.
    auto actions = self->onWatched_;
    for (auto& a : actions) a();
  };
  switch (video) {
    case Video::Money:
      m->ShowRewardedAdMoney(pay);
      m->RequestRewardedAdMoney();
      break;
    case Video::BlackShip:
      m->ShowRewardedAdBlackShip(pay);
      m->RequestRewardedAdBlackShip();
      break;
    case Video::Bonus:
      m->ShowRewardedAdBonus(pay);
      m->RequestRewardedAdBonus();
      break;
  }
}

void RewardedButton::Update() {
  if (Button* b = TheButton()) b->interactable = Available();
}

void RewardedButton::Describe(Fields& f) const {
  f.Add("available", Available());
  f.Add("watched", watched_);
}

}  // namespace cove
