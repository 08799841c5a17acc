// A ship template with the shape of the game's: the ship, its arm, the icon
// that is tapped and touches bonuses, the raid coin on the icon, the hand and
// the wake; and a floating bonus on its spawn point for ships to sail through.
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
#include "fleet/bonus_behavior.h"
#include "fleet/bonus_point.h"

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

// The layer the scene puts its bonuses on.
inline constexpr int kBonusLayer = 8;

struct BonusKind {
  bool material = false;
  bool money = false;
  bool speed = false;
  bool wheel = false;
  int32_t modifier = 1;
  int layer = kBonusLayer;
  bool withBehavior = true;  // false: a plain trigger on the bonuses' layer
};

// An occupied spawn point at a world position, with its bonus: tagged
// "Bonus", a circle trigger, the kind, and a lit outline.
inline GameObject& PlaceBonus(Scene& scene, Vec2 at, BonusKind kind = {}, GameObject* sea = nullptr) {
  GameObject& point = scene.CreateObject("point", sea);
  point.transform().SetPosition({at, 0});
  point.AddComponent<BonusPoint>().active = true;
  GameObject& bonus = point.CreateChild("Bonus");
  bonus.SetTag("Bonus");
  bonus.SetLayer(kind.layer);
  bonus.transform().SetSizeDelta({60, 60});
  bonus.AddComponent<TriggerArea>().radius = 30;
  if (kind.withBehavior) {
    auto& b = bonus.AddComponent<BonusBehavior>();
    b.bonusMaterial = kind.material;
    b.bonusMoney = kind.money;
    b.bonusSpeed = kind.speed;
    b.bonusWheel = kind.wheel;
    b.modifier = kind.modifier;
    b.outline = &bonus.AddComponent<Outline>();
  }
  return bonus;
}

}  // namespace cove::testing
