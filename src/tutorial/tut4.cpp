// Stage 4: a ship on a raid again.
#include "tutorial/tut4.h"

#include "fleet/ship.h"
#include "tutorial/tut3.h"
#include "tutorial/tutorial.h"

namespace cove {

void Tut4::OnEnable() {
  ship_ = FirstShipUnder(ships);
  seenBack_ = false;
}

void Tut4::OnDisable() {
  if (Ship* s = ship_.get()) s->keepCoinOnReturn = false;
}

void Tut4::Update() {
  // A restart at this stage may open it before the pier has rebuilt the ship.
  if (!ship_) ship_ = FirstShipUnder(ships);
  Ship* s = ship_.get();
  if (!s) return;
  // The stage asks for a tap on the coin: it stays there to be tapped.
  s->keepCoinOnReturn = true;
  // The stage opens while the ship is still on the raid that passed the one
  // before: only a raid begun after it came back counts.
  if (!s->InRaid()) {
    seenBack_ = true;
  } else if (seenBack_) {
    Tutorial::PassStage(gameObject(), &gameObject());
  }
}

void Tut4::Describe(Fields& f) const {
  const Ship* s = ship_.get();
  f.Add("ship", s ? s->ShipName() : std::string{});
  f.Add("seenBack", seenBack_);
}

}  // namespace cove
