// EventSounds: the sounds of the moments the game announces on the event
// bus (a coin rush, a bonus collected, a purchase, a level-up, a spin, a
// daily claim, a new voyage setting sail), so those components need not
// know about sound.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"

namespace cove {

class EventSounds : public Component {
 public:
  COVE_COMPONENT(EventSounds)

  void OnEnable() override;
  void OnDisable() override;

  // Bus handlers.
  void CoinRush(const EventArgs&);
  void BonusCollected(const EventArgs&);
  void ShipBought(const EventArgs&);
  void ShipUpgraded(const EventArgs&);
  void UpgradeBought(const EventArgs&);
  void LevelUp(const EventArgs&);
  void WheelSpinned(const EventArgs&);
  void DailyBonusCollected(const EventArgs&);
  void NewVoyage(const EventArgs&);
};

}  // namespace cove
