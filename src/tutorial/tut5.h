// Tut5: fifth tutorial stage; passed at level 2. Its hints stay hidden until
// the experience bar is full.
#pragma once

#include "core/big_digit.h"
#include "engine/component.h"

namespace cove {

class Island;

class Tut5 : public Component {
 public:
  COVE_COMPONENT(Tut5)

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
