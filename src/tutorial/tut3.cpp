// Stage 3: the first raid, the quests panel let in, the text fade-in.
#include "tutorial/tut3.h"

#include "engine/ui.h"
#include "fleet/ship.h"
#include "progression/panel_quests.h"
#include "tutorial/tutorial.h"

namespace cove {

Ship* FirstShipUnder(const Ref<GameObject>& holder) {
  GameObject* h = holder.get();
  return h ? h->GetComponentInChildren<Ship>() : nullptr;
}

void Tut3::OnEnable() {
  fade_ = StartRoutine(FadeIn());
  ship_ = FirstShipUnder(ships);
  Tutorial::SuppressTextOnInsetScreen(gameObject());
}

void Tut3::Update() {
  // The pier builds its ship a frame after the purchase (and a restart builds
  // it on the pier's first frame), so the stage may open before there is one.
  if (!ship_) ship_ = FirstShipUnder(ships);
  Ship* s = ship_.get();
  if (!s || !s->InRaid()) return;
  if (Tutorial::PassStage(gameObject(), &gameObject()) && quests) quests->opened = true;
}

Routine Tut3::FadeIn() {
  co_await WaitSeconds(kFadeDelay);
  for (;;) {
    // Looked up at every step: the label may go away while the routine waits.
    GameObject* o = text.get();
    Text* label = o ? o->GetComponentInChildren<Text>(true) : nullptr;
    if (!label || label->color.a >= 1) break;
    label->color.a += kFadeStep;
    co_await WaitSeconds(kFadeInterval);
  }
}

void Tut3::Describe(Fields& f) const {
  const Ship* s = ship_.get();
  f.Add("ship", s ? s->ShipName() : std::string{});
  f.Add("fading", fade_.IsRunning());
}

}  // namespace cove
