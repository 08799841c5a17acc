// Tut2: second tutorial stage; passed once the first ship is bought.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Island;
class PierManager;
class UpgradeMenuManager;

class Tut2 : public Component {
 public:
  COVE_COMPONENT(Tut2)

  // Scene configuration: the pier that sells the first ship.
  Ref<PierManager> pier;
  // The ship window, closed once the first ship is bought: the next stage
  // asks for a tap on the ship it would hide.
  Ref<UpgradeMenuManager> menu;
  static constexpr float kCloseAfter = 0.6f;

  void OnEnable() override;
  void Update() override;

 private:
  Island* island_ = nullptr;
};

}  // namespace cove
