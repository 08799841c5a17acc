// TutorialFlags: the two one-time tutorials' flags. "ShipTutorial" is on
// while the first ship's tutorial runs (the ship's hand, the slower first
// circles, the bonus arrow); "BonusTutorial" is set once the tutorial bonuses
// were placed. Each is created at its first read when missing: the ship's as
// on, the bonuses' as not placed.
#pragma once

namespace cove {

class Island;
class Scene;

class TutorialFlags {
 public:
  explicit TutorialFlags(Scene& scene);
  static TutorialFlags& Of(Scene& scene);

  bool ShipTutorial();
  void SetShipTutorial(bool on);
  bool BonusTutorial();
  void SetBonusTutorial(bool placed);

 private:
  Island& island_;
};

}  // namespace cove
