// The full-screen ad's stand-in.
#include "services/ad_screen.h"

#include "engine/ads_service.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

// Each frame matches the screen's active state to the ads service's report, then chooses the
// notice for the kind of ad showing.
void AdScreen::Update() {
  const AdsService* ads = scene().ads();
  const bool up = ads && ads->FullScreenAdShowing();
  if (screen && screen->activeSelf() != up) screen->SetActive(up);
  if (!up) return;
  // The search runs only until a notice is held; the last child named "Text" wins.
  if (!notice && screen) {
    for (const auto& c : screen->children()) {
      if (c->name() == "Text") notice = c->GetComponent<Text>();
    }
  }
  if (notice) notice->text = ads->RewardedAdShowing() ? rewardedNotice : fullScreenNotice;
}

void AdScreen::Describe(Fields& f) const { f.Add("shown", screen && screen->activeSelf()); }

}  // namespace cove
