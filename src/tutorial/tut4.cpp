// Stage 4: a ship on a raid again.
#include "tutorial/tut4.h"

#include "fleet/ship.h"
#include "tutorial/tut3.h"
#include "tutorial/tutorial.h"

namespace cove {

void Tut4::OnEnable() { ship_ = FirstShipUnder(ships); }

void Tut4::Update() {
  // A restart at this stage may open it before the pier has rebuilt the ship.
  if (!ship_) ship_ = FirstShipUnder(ships);
  Ship* s = ship_.get();
  if (s && s->InRaid()) Tutorial::PassStage(gameObject(), &gameObject());
}

void Tut4::Describe(Fields& f) const {
  const Ship* s = ship_.get();
  f.Add("ship", s ? s->ShipName() : std::string{});
}

}  // namespace cove
