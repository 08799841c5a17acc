// A ship template with the shape of the game's: the ship, its arm, the icon
// that is tapped and touches bonuses, the raid coin on the icon, the hand and
// the wake.
#pragma once

#include <string>
#include <vector>

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fleet/coin_catcher.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "fleet/tail_controller.h"

namespace cove::testing {

struct ShipShape {
  bool withHand = true;
  std::vector<std::string> coinSprites{"coin0", "coin1", "coin2"};
};

inline Template ShipTemplate(ShipShape shape = {}) {
  return [shape](GameObject& root) {
    auto& ship = root.AddComponent<Ship>();
    GameObject& arm = root.CreateChild("_rise");
    arm.transform().SetPivot({1, 0.5f});  // the pivot sits at the island's centre
    GameObject& icon = arm.CreateChild("_icon");
    icon.transform().SetSizeDelta({120, 80});
    auto& click = icon.AddComponent<ShipClick>();
    click.ship = &ship;
    auto& area = icon.AddComponent<TriggerArea>();
    area.shape = AreaShape::Capsule;
    area.size = {40, 120};
    icon.AddComponent<Image>().sprite = "template";
    GameObject& coin = icon.CreateChild("_coin");
    coin.transform().SetLocalPosition({0, 90, 0});
    coin.transform().SetSizeDelta({50, 50});
    coin.AddComponent<CoinCatcher>().sprites = shape.coinSprites;
    coin.AddComponent<Image>();
    coin.AddComponent<Button>();
    coin.SetActive(false);
    GameObject& wake = icon.CreateChild("trail");
    auto& trail = wake.AddComponent<Trail>();
    wake.AddComponent<TailController>().ship = &ship;
    click.trail = &trail;
    ship._rise = &arm;
    ship._icon = &icon;
    ship._coin = &coin;
    if (shape.withHand) {
      GameObject& hand = root.CreateChild("hand");
      hand.SetActive(false);
      ship.hand = &hand;
    }
  };
}

}  // namespace cove::testing
