// The one-time placement of the tutorial bonuses.
#include "tutorial/bonus_tutorial.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "rewards/bonus_point.h"

namespace cove {

bool BonusTutorial::TutorialComplete() const {
  Preferences& prefs = scene().prefs();
  if (!prefs.HasKey(kKey)) prefs.SetInt(kKey, 0);
  return prefs.GetInt(kKey, 0) > 0;
}

void BonusTutorial::SetTutorialComplete(bool complete) { scene().prefs().SetInt(kKey, complete ? 1 : 0); }

BonusTutorial* BonusTutorial::Find(Scene& scene) {
  BonusTutorial* found = nullptr;
  scene.ForEachObject([&](GameObject& o) {
    if (found || o.destroyed() || !o.activeInHierarchy()) return;
    found = o.GetComponent<BonusTutorial>();
  });
  return found;
}

void BonusTutorial::Start() {
  if (TutorialComplete()) gameObject().Destroy();
}

void BonusTutorial::Begin() {
  // A ship may ask before this component's first frame has removed it (a
  // restart while the first-ship tutorial still runs), or two ships may ask
  // in one frame: the bonuses are placed once in the game's life all the same.
  if (!TutorialComplete()) {
    Place(_expTemplate, _expPoint);
    Place(_speedTemplate, _speedPoint);
    Place(_moneyTemplate, _moneyPoint);
    SetTutorialComplete(true);
  }
  gameObject().Destroy();
}

void BonusTutorial::Place(const Template& t, const Ref<BonusPoint>& point) {
  // A missing template or point places nothing rather than failing the frame.
  if (!t || !point) return;
  scene().Instantiate(t, "Bonus", &point->gameObject());
  point->active = true;
}

void BonusTutorial::Describe(Fields& f) const { f.Add("TutorialComplete", TutorialComplete()); }

}  // namespace cove
