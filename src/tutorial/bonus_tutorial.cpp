// The one-time placement of the tutorial bonuses.
#include "tutorial/bonus_tutorial.h"

#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "fleet/bonus_point.h"
#include "model/tutorial_flags.h"
#include "tutorial/bonus_tutorial_arrow.h"

namespace cove {

bool BonusTutorial::TutorialComplete() const { return TutorialFlags::Of(scene()).BonusTutorial(); }

void BonusTutorial::SetTutorialComplete(bool complete) { TutorialFlags::Of(scene()).SetBonusTutorial(complete); }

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
    std::vector<Ref<GameObject>> placed;
    for (GameObject* b : {Place(_expTemplate, _expPoint), Place(_speedTemplate, _speedPoint),
                          Place(_moneyTemplate, _moneyPoint)}) {
      if (b) placed.emplace_back(b);
    }
    SetTutorialComplete(true);
    if (arrow) arrow->PointAt(std::move(placed));
  }
  gameObject().Destroy();
}

GameObject* BonusTutorial::Place(const Template& t, const Ref<BonusPoint>& point) {
  // A missing template or point places nothing rather than failing the frame.
  if (!t || !point) return nullptr;
  GameObject& bonus = scene().Instantiate(t, "Bonus", &point->gameObject());
  point->active = true;
  return &bonus;
}

void BonusTutorial::Describe(Fields& f) const { f.Add("TutorialComplete", TutorialComplete()); }

}  // namespace cove
