// PiersUpgrade: an island's group of piers. Shows its marker while any pier
// can be bought or upgraded right now and opens the ship upgrade window.
#pragma once

#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Island;
class PierManager;

class PiersUpgrade : public Component {
 public:
  COVE_COMPONENT(PiersUpgrade)

  // Scene configuration.
  Ref<GameObject> flag;
  std::vector<Ref<PierManager>> piers;  // in page order

  // The player can buy or upgrade at this pier right now: not at its maximum,
  // and a black mark in hand (black pier) or the level and the money (others).
  // Below its opening level no pier is, black or not.
  static bool Affordable(const PierManager& pier, const Island& island);

  // Bound to the island's upgrade button: sends "OpenShipUpgradeMenu" [piers].
  void OpenShipUpgradeMenu();
  void UpdateInfo();
  void UpdateInfo(const EventArgs&);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  Island* island_ = nullptr;
};

}  // namespace cove
