// The wheel's offer of a spin for a video.
#include "rewards/free_spin_offer.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/roulette_rotation.h"

namespace cove {

void FreeSpinOffer::Update() {
  const bool out = lifebuoys && lifebuoys->GetLifebuoy() < 1 && !(wheel && wheel->IsRolling());
  if (offer && offer->activeSelf() != out) offer->SetActive(out);
  // The offer takes the spin button's place: it leaves the lifebuoy bar
  // below in view, and there is no silent button left to press.
  GameObject* spin = wheel && wheel->spinButton ? &wheel->spinButton->gameObject() : nullptr;
  if (!spin || !offer || spin->parent() != offer->parent()) return;
  if (spin->activeSelf() == out) spin->SetActive(!out);
  if (out) offer->transform().SetAnchoredPosition(spin->transform().anchoredPosition());
}

void FreeSpinOffer::Describe(Fields& f) const { f.Add("offered", offer && offer->activeSelf()); }

}  // namespace cove
