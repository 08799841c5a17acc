// The one-time tutorials' flags over the progress store.
#include "model/tutorial_flags.h"

#include <cstdint>

#include "core/island.h"
#include "core/save_keys.h"
#include "engine/scene.h"

namespace cove {

// Keeps two flags as integers, where anything above 0 reads as set. Each getter first creates its
// key when missing, so a read can write to the store and the getters are not const. As they do
// this at every call, a wiped store gets its starting values back at the next read.
TutorialFlags::TutorialFlags(Scene& scene) : island_(Island::Instance(scene)) {}

TutorialFlags& TutorialFlags::Of(Scene& scene) { return scene.Shared<TutorialFlags>(); }

bool TutorialFlags::ShipTutorial() {
  island_.InitParameter(SaveKeys::kShipTutorial, int32_t{1});
  return island_.GetParameter(SaveKeys::kShipTutorial, int32_t{0}) > 0;
}

void TutorialFlags::SetShipTutorial(bool on) {
  island_.SetParameter(SaveKeys::kShipTutorial, int32_t{on ? 1 : 0});
}

bool TutorialFlags::BonusTutorial() {
  island_.InitParameter(SaveKeys::kBonusTutorial, int32_t{0});
  return island_.GetParameter(SaveKeys::kBonusTutorial, int32_t{0}) > 0;
}

void TutorialFlags::SetBonusTutorial(bool placed) {
  island_.SetParameter(SaveKeys::kBonusTutorial, int32_t{placed ? 1 : 0});
}

}  // namespace cove
