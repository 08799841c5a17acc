// The island's flying experience number.
#include "fleet/island_flying_experience.h"

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace cove {

// Pairs a pooled number's label with its fly animation: Awake fills whichever reference is unset,
// and Fly then writes the amount and fires the trigger, or does nothing without a label.
void IslandFlyingExperience::Awake() {
  if (!text) {
    if (GameObject* first = gameObject().child(0)) text = first->GetComponent<Text>();
  }
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

void IslandFlyingExperience::Fly(const BigDigit& value) {
  if (!text) return;
  text->text = "+" + value.ToString();
  if (anim) anim->SetTrigger("Fly");
}

}  // namespace cove
