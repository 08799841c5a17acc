// Tut4: fourth tutorial stage; passed once its own watched ship is on a raid.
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

  // Run-time state: the watched ship (null until one is found).
  Ship* ship() const { return ship_.get(); }

  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Ref<Ship> ship_;
};

}  // namespace cove
