// Stage 1: enough money for the first ship.
#include "tutorial/tut1.h"

#include "core/island.h"
#include "tutorial/tutorial.h"
#include "upgrades/pier_manager.h"

namespace cove {

void Tut1::OnEnable() {
  island_ = &Island::Instance(scene());
  Tutorial::SuppressTextOnInsetScreen(gameObject());
}

void Tut1::Update() {
  const PierManager* p = pier.get();
  if (p && island_->Money() >= p->startPrice()) Tutorial::PassStage(gameObject(), gameObject().parent());
}

}  // namespace cove
