// The tutorial arrow's delayed appearance and its removal.
#include "tutorial/bonus_tutorial_arrow.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

namespace {
constexpr const char* kShipTutorialKey = "ShipTutorial";
}  // namespace

bool BonusTutorialArrow::ShipTutorial() const {
  Preferences& prefs = scene().prefs();
  if (!prefs.HasKey(kShipTutorialKey)) prefs.SetInt(kShipTutorialKey, 1);
  return prefs.GetInt(kShipTutorialKey, 0) > 0;
}

void BonusTutorialArrow::Awake() { image_ = gameObject().GetComponent<Image>(); }

void BonusTutorialArrow::Start() { StartRoutine(Show()); }

Routine BonusTutorialArrow::Show() {
  co_await WaitSeconds(kShowDelay);
  if (image_) image_->SetEnabled(true);
}

void BonusTutorialArrow::Update() {
  if (!ShipTutorial()) gameObject().Destroy();
}

void BonusTutorialArrow::Describe(Fields& f) const {
  f.Add("ShipTutorial", ShipTutorial());
  f.Add("shown", image_ != nullptr && image_->enabled());
}

}  // namespace cove
