// CoinManager: the money counter at the top of the screen. It follows the
// progress store's money and counts from the shown amount to a new one in
// half a second.
#pragma once

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class Text;

class CoinManager : public Component {
 public:
  COVE_COMPONENT(CoinManager)

  // How long a count takes, in seconds of frame time.
  static constexpr float kCountDuration = 0.5f;

  // The counter's label; taken from this object when created if not set.
  Ref<Text> text;

  // The amount shown. Writing it also rewrites the label.
  const BigDigit& Money() const { return money_; }
  void SetMoney(const BigDigit& value);

  const BigDigit& expectedMoney() const { return expectedMoney_; }
  const BigDigit& oldMoney() const { return oldMoney_; }
  bool counting() const { return countRoutine_.IsRunning(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Routine ForceMoney(float duration);

  BigDigit expectedMoney_;
  BigDigit money_;
  BigDigit oldMoney_;
  RoutineHandle countRoutine_;
};

}  // namespace cove
