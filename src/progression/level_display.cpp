// The level display.
#include "progression/level_display.h"

#include "core/island.h"

namespace cove {

// The division happens on the big numbers and only the quotient becomes a float, so the amounts
// themselves need not fit one: 50 of 200 gives 0.25.
float ExpProgress(const Island& island) { return (island.Exp() / island.GetMaxExp()).ToFloat(); }

std::string LevelTitle(int32_t level) { return "Level " + std::to_string(level); }

Island& LevelDisplay::island() const { return Island::Instance(scene()); }

void LevelDisplay::Resetting() { island().Resetting(); }

void LevelDisplay::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kAddExp, this, &LevelDisplay::UpdateProgress);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &LevelDisplay::UpdateTitle);
  // Events raised while the display was disabled never reached it, so both parts are read afresh
  // here instead of waiting for the next event.
  SetFill();
  SetTitle();
}

// Must undo exactly the pairs OnEnable subscribed; a handler added there needs its removal here.
void LevelDisplay::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kAddExp, this, &LevelDisplay::UpdateProgress);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &LevelDisplay::UpdateTitle);
}

void LevelDisplay::UpdateProgress(const EventArgs&) { SetFill(); }

void LevelDisplay::UpdateTitle(const EventArgs&) {
  // A new level also empties the bar.
  SetFill();
  SetTitle();
}

void LevelDisplay::SetFill() {
  if (fill) fill->SetFillAmount(ExpProgress(island()));
}

void LevelDisplay::SetTitle() {
  if (title) title->text = LevelTitle(island().Level());
}

}  // namespace cove
