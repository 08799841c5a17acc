// Tut5: fifth tutorial stage; passed at level 2. Its hints stay hidden until
// the experience bar is full and the level-up button they point at is shown.
#pragma once

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Island;

class Tut5 : public Component {
 public:
  COVE_COMPONENT(Tut5)

  // Scene configuration: the level-up button the hints name. The island's
  // level screen shows it only once its bar has filled, a second after the
  // experience arrived; without it the hints show when the bar is full.
  Ref<GameObject> button;

  // Run-time state.
  bool active() const { return active_; }           // the hint children are shown
  const BigDigit& maxExp() const { return maxExp_; }  // taken on activation

  void OnEnable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Island* island_ = nullptr;
  bool active_ = false;
  BigDigit maxExp_;
};

}  // namespace cove
