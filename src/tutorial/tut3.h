// Tut3: third tutorial stage; passed once the watched ship sets off on a
// raid, which also lets the quests panel in. Its text fades in after a pause.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class PanelQuests;
class Ship;

class Tut3 : public Component {
 public:
  COVE_COMPONENT(Tut3)

  static constexpr double kFadeDelay = 4.0;
  static constexpr float kFadeStep = 0.05f;
  static constexpr double kFadeInterval = 0.01;

  // Scene configuration.
  Ref<GameObject> ships;       // the holder of the ships; its first ship is watched
  Ref<PanelQuests> quests;
  Ref<GameObject> text;        // the object with the stage's text label

  // Run-time state: the watched ship (null until one is found).
  Ship* ship() const { return ship_.get(); }
  bool fading() const { return fade_.IsRunning(); }

  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Routine FadeIn();

  Ref<Ship> ship_;
  RoutineHandle fade_;
};

// The first active ship under a holder, or null.
Ship* FirstShipUnder(const Ref<GameObject>& holder);

}  // namespace cove
