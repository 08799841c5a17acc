// BonusTutorial: once in the game's life, when the first ship comes out, puts
// an experience, a speed and a money bonus on three fixed spawn points to show
// the player what bonuses do, and hands them to the arrow that points at them;
// afterwards it removes itself at every start.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace cove {

class BonusPoint;
class BonusTutorialArrow;

class BonusTutorial : public Component {
 public:
  COVE_COMPONENT(BonusTutorial)

  // Scene configuration: the three bonuses and where each goes.
  Template _expTemplate;
  Template _speedTemplate;
  Template _moneyTemplate;
  Ref<BonusPoint> _expPoint;
  Ref<BonusPoint> _speedPoint;
  Ref<BonusPoint> _moneyPoint;
  // Lives outside this object, which goes once the bonuses are placed.
  Ref<BonusTutorialArrow> arrow;

  // Places the three bonuses, marks the tutorial done and removes itself.
  void Begin();

  // "BonusTutorial" > 0 (written as 0 at the first read when missing).
  bool TutorialComplete() const;
  void SetTutorialComplete(bool complete);

  // The live tutorial of the scene, or null once it has removed itself:
  // what a ship's first frame asks for.
  static BonusTutorial* Find(Scene& scene);

  void Start() override;
  void Describe(Fields& f) const override;

 private:
  GameObject* Place(const Template& t, const Ref<BonusPoint>& point);
};

}  // namespace cove
