// Stage 5: level 2, with the level-up hint once the bar is full.
#include "tutorial/tut5.h"

#include "core/island.h"
#include "engine/game_object.h"
#include "tutorial/tutorial.h"

namespace cove {

// Hides the stage's children on activation, then shows them once experience reaches the maximum
// read at that moment. Passing at level 2 is a separate test, so it works even if the hints never
// appeared.
void Tut5::OnEnable() {
  island_ = &Island::Instance(scene());
  maxExp_ = island_->GetMaxExp();
  for (const auto& child : gameObject().children()) child->SetActive(false);
  active_ = false;
}

void Tut5::Update() {
  const bool buttonShown = !button || button->activeInHierarchy();
  // active_ makes this a one-way switch until the next OnEnable.
  if (!active_ && maxExp_ <= island_->Exp() && buttonShown) {
    for (const auto& child : gameObject().children()) child->SetActive(true);
    active_ = true;
  }
  if (island_->Level() >= 2) Tutorial::PassStage(gameObject(), &gameObject());
}

void Tut5::Describe(Fields& f) const {
  f.Add("active", active_);
  f.Add("maxExp", BigField{maxExp_.Mantissa(), maxExp_.Exponent(), maxExp_.ToString()});
}

}  // namespace cove
