// The wheel's offer of a spin for a video.
#include "rewards/free_spin_offer.h"

#include "engine/game_object.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"

namespace cove {

void FreeSpinOffer::Update() {
  const bool out = lifebuoys && lifebuoys->GetLifebuoy() < 1 && !(wheel && wheel->IsRolling());
  if (offer && offer->activeSelf() != out) offer->SetActive(out);
}

void FreeSpinOffer::Describe(Fields& f) const { f.Add("offered", offer && offer->activeSelf()); }

}  // namespace cove
