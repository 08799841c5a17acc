// BonusTutorialArrow: the arrow that points at the tutorial bonuses. The
// bonus tutorial hands it the bonuses it placed; a little later it shows,
// standing by the first of them still on the sea, and it goes away when the
// first-ship tutorial ends.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class Image;

class BonusTutorialArrow : public Component {
 public:
  COVE_COMPONENT(BonusTutorialArrow)

  static constexpr double kShowDelay = 4.3;

  // Scene configuration: where the arrow stands from the bonus it points at,
  // in its parent's units (it keeps its own rotation, so the scene turns it
  // to face the bonus from there).
  Vec2 offset{0, -130};

  // The bonuses to point at, in order; the arrow shows kShowDelay seconds later.
  void PointAt(std::vector<Ref<GameObject>> bonuses);

  // "ShipTutorial" > 0 (written as 1 at the first read when missing).
  bool ShipTutorial() const;
  // The bonus pointed at now, or null when none is left on the sea.
  GameObject* Target() const;

  void Awake() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Routine Show();
  void StandBy(const GameObject& bonus);

  Image* image_ = nullptr;
  std::vector<Ref<GameObject>> bonuses_;
  bool delayOver_ = false;
};

}  // namespace cove
