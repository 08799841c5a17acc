// BonusTutorialArrow: the arrow that points at the tutorial bonuses. It shows
// a little after the start and goes away when the first-ship tutorial ends.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace cove {

class Image;

class BonusTutorialArrow : public Component {
 public:
  COVE_COMPONENT(BonusTutorialArrow)

  static constexpr double kShowDelay = 4.3;

  // "ShipTutorial" > 0 (written as 1 at the first read when missing).
  bool ShipTutorial() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Routine Show();

  Image* image_ = nullptr;
};

}  // namespace cove
