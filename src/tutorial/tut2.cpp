// Stage 2: the first ship is bought.
#include "tutorial/tut2.h"

#include "core/island.h"
#include "tutorial/tutorial.h"
#include "upgrades/pier_manager.h"

namespace cove {

// Polls the pier on each update and passes the stage once its ship exists; with no pier set, the
// stage keeps waiting.
void Tut2::OnEnable() {
  island_ = &Island::Instance(scene());
  Tutorial::SuppressTextOnInsetScreen(gameObject());
}

void Tut2::Update() {
  PierManager* p = pier.get();
  if (p && p->shipExist()) Tutorial::PassStage(gameObject(), gameObject().parent());
}

}  // namespace cove
