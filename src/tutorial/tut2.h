// Tut2: second tutorial stage; passed once the first ship is bought.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Island;
class PierManager;

class Tut2 : public Component {
 public:
  COVE_COMPONENT(Tut2)

  // Scene configuration: the pier that sells the first ship.
  Ref<PierManager> pier;

  void OnEnable() override;
  void Update() override;

 private:
  Island* island_ = nullptr;
};

}  // namespace cove
