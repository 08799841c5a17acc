// IncomeRate: what the game earns a second without a tap, on the HUD. The
// islands' rhythm pays money; the ships' raids pay experience, so the two are
// told apart: "+12/s" and "+3 XP/s". The figures change only when something
// that sets them does (a level, a ship, an upgrade, a ship's return), so it
// recomputes on those events rather than every frame.
#pragma once

#include <vector>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class IslandController;
class PierManager;
class Text;

class IncomeRate : public Component {
 public:
  COVE_COMPONENT(IncomeRate)

  // Scene configuration.
  std::vector<Ref<IslandController>> islands;
  std::vector<Ref<PierManager>> piers;  // every pier of every island
  Ref<Text> moneyText;
  Ref<Text> expText;  // empty while no ship sails

  // Money a second from the rhythm of every island open at the player's
  // level, with no taps (so no tap counter fill and no coin rush).
  BigDigit MoneyPerSecond() const { return money_; }
  // Experience a second from every ship's raids: its coin (reward times the
  // island's earnings) over the whole idle cycle the ship reports
  // (Ship::CycleSeconds). Bonuses picked up on the way are chance, not income.
  BigDigit ExpPerSecond() const { return exp_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Changed(const EventArgs&) { dirty_ = true; }
  // False while a bought ship has not had its first frame: it sails from then.
  bool Recompute();

  bool dirty_ = true;
  BigDigit money_;
  BigDigit exp_;
};

}  // namespace cove
