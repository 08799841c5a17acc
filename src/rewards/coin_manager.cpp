// The money counter's count-up and count-down.
#include "rewards/coin_manager.h"

#include <algorithm>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void CoinManager::Awake() {
  if (!text) text = gameObject().GetComponent<Text>();
}

void CoinManager::SetMoney(const BigDigit& value) {
  money_ = value;
  if (text) text->text = money_.CustomString();
}

void CoinManager::Start() {
  const BigDigit current = Island::Instance(scene()).Money();
  expectedMoney_ = current;
  oldMoney_ = current;
  SetMoney(current);
}

void CoinManager::Update() {
  const BigDigit& current = Island::Instance(scene()).Money();
  if (expectedMoney_ == current) return;
  expectedMoney_ = current;
  // A change during a count starts again from what is on screen now.
  StopRoutine(countRoutine_);
  countRoutine_ = StartRoutine(ForceMoney(kCountDuration));
}

Routine CoinManager::ForceMoney(float duration) {
  float elapsed = 0.0f;
  oldMoney_ = money_;
  while (elapsed < duration) {
    elapsed += scene().deltaTime();
    // Clamped: after a long frame the count would pass its target (a
    // payment counting down to 0 would show a negative amount).
    const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (expectedMoney_ > oldMoney_) {
      SetMoney(oldMoney_ + (expectedMoney_ - oldMoney_) * f);
    } else {
      SetMoney(oldMoney_ - (oldMoney_ - expectedMoney_) * f);
    }
    co_await NextFrame();
  }
  SetMoney(expectedMoney_);
  countRoutine_ = RoutineHandle();
}

void CoinManager::Describe(Fields& f) const {
  f.Add("expectedMoney", BigField{expectedMoney_.Mantissa(), expectedMoney_.Exponent(),
                                  expectedMoney_.ToString()});
  f.Add("money", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
  f.Add("oldMoney", BigField{oldMoney_.Mantissa(), oldMoney_.Exponent(), oldMoney_.ToString()});
  f.Add("counting", counting());
}

}  // namespace cove
