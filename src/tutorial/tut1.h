// Tut1: first tutorial stage; passed once the player has the money for the
// first ship.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Island;
class PierManager;

class Tut1 : public Component {
 public:
  COVE_COMPONENT(Tut1)

  // Scene configuration: the pier that sells the first ship.
  Ref<PierManager> pier;

  void OnEnable() override;
  void Update() override;

 private:
  Island* island_ = nullptr;
};

}  // namespace cove
