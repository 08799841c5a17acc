// NewVoyage: the offer, past the last island, to sail again from level 1.
// Shown from its level on; it asks first, then wipes the progress (the
// store keeps a copy of the save first, as every wipe does) and keeps the
// settings and the renown, which this voyage raises by how far it went.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Island;
class Text;

class NewVoyage : public Component {
 public:
  COVE_COMPONENT(NewVoyage)


  // Scene configuration.
  int32_t unlockLevel = 100;
  float renownPerLevel = 0.01f;  // renown gained per level reached
  Ref<GameObject> offer;         // the button that opens the question
  Ref<GameObject> confirm;       // the question: what is kept, what goes
  Ref<Text> gainText;            // the renown the voyage would bring
  Ref<Text> hudText;             // the renown in force, on the HUD once above 1

  // The renown after a new voyage started now.
  float RenownAfter() const;

  void Ask();
  void Cancel();
  // Starts the new voyage: the game restarts at level 1.
  void Confirm();

  void Start() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  void Refresh();
  void OnLevelUp(const EventArgs&) { Refresh(); }

  bool subscribed_ = false;
};

}  // namespace cove
