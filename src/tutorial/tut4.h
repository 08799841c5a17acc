// Tut4: fourth tutorial stage; passed once its watched ship, seen back from
// the raid of the stage before, sets off on a raid again.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Ship;

class Tut4 : public Component {
 public:
  COVE_COMPONENT(Tut4)

  // Scene configuration: the holder whose first ship is watched.
  Ref<GameObject> ships;

  // Run-time state: the watched ship (null until one is found), and whether
  // it has been seen off its raid since the stage opened.
  Ship* ship() const { return ship_.get(); }
  bool seenBack() const { return seenBack_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Ref<Ship> ship_;
  bool seenBack_ = false;
};

}  // namespace cove
