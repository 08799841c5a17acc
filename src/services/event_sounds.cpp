// Bus events to sounds.
#include "services/event_sounds.h"

#include "core/game_sounds.h"
#include "engine/sound.h"

namespace cove {

namespace {

using Handler = void (EventSounds::*)(const EventArgs&);

// Pairs each bus event with the member function that plays its sound, in one table that drives
// both subscribing and unsubscribing. Enabling the component connects every row and disabling it
// disconnects them, so sounds follow events only while it is enabled. A handler ignores the
// event's arguments and plays one fixed sound in the component's scene.
struct Heard {
  EventName event;
  Handler handler;
};

// A new sound needs a row here besides its handler; without the row the handler is never called by
// the bus.
constexpr Heard kHeard[] = {
    {EventNames::kCoinRush, &EventSounds::CoinRush},
    {EventNames::kBonusCollected, &EventSounds::BonusCollected},
    {EventNames::kShipBought, &EventSounds::ShipBought},
    {EventNames::kShipUpgraded, &EventSounds::ShipUpgraded},
    {EventNames::kUpgradeBought, &EventSounds::UpgradeBought},
    {EventNames::kLevelUp, &EventSounds::LevelUp},
    {EventNames::kWheelSpinned, &EventSounds::WheelSpinned},
    {EventNames::kDailyBonusCollected, &EventSounds::DailyBonusCollected},
    {EventNames::kNewVoyage, &EventSounds::NewVoyage},
};

}  // namespace

void EventSounds::OnEnable() {
  for (const Heard& h : kHeard) EventManager::Subscribe(scene(), h.event, this, h.handler);
}

void EventSounds::OnDisable() {
  // Passes the same event, object and handler as OnEnable did, so each subscription has its
  // matching removal.
  for (const Heard& h : kHeard) EventManager::Unsubscribe(scene(), h.event, this, h.handler);
}

void EventSounds::CoinRush(const EventArgs&) { PlaySound(scene(), GameSounds::kCoinRushStart); }
void EventSounds::BonusCollected(const EventArgs&) { PlaySound(scene(), GameSounds::kBonusCollected); }
void EventSounds::ShipBought(const EventArgs&) { PlaySound(scene(), GameSounds::kShipBought); }
// An upgraded ship uses the detail purchase sound, distinct from the one for buying a ship.
void EventSounds::ShipUpgraded(const EventArgs&) { PlaySound(scene(), GameSounds::kDetailBought); }
void EventSounds::UpgradeBought(const EventArgs&) { PlaySound(scene(), GameSounds::kUpgradeBought); }
void EventSounds::LevelUp(const EventArgs&) { PlaySound(scene(), GameSounds::kLevelUp); }
void EventSounds::WheelSpinned(const EventArgs&) { PlaySound(scene(), GameSounds::kWheelSpin); }
void EventSounds::DailyBonusCollected(const EventArgs&) { PlaySound(scene(), GameSounds::kDailyClaimed); }
void EventSounds::NewVoyage(const EventArgs&) { PlaySound(scene(), GameSounds::kNewVoyage); }

}  // namespace cove
