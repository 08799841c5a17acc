// The raid coin: tier picture, and the catch that books the raid as experience.
#include "fleet/coin_catcher.h"

#include "core/game_sounds.h"
#include "core/island.h"
#include "core/renown.h"
#include "core/island_levels.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "model/session_stamps.h"

namespace cove {

void CoinCatcher::Awake() {
  image_ = gameObject().GetComponent<Image>();
  if (!islandController) {
    // The usual scene: coin, icon, arm, ship, ship list, island; the island's
    // tap controller is its second child.
    GameObject* o = &gameObject();
    for (int i = 0; i < 5 && o; ++i) o = o->parent();
    if (GameObject* c = o ? o->child(1) : nullptr) islandController = c->GetComponent<IslandController>();
    // Ships kept under their island: the nearest island above the coin.
    if (!islandController) islandController = gameObject().GetComponentInParent<IslandController>();
  }
}

void CoinCatcher::Start() {
  if (auto* button = gameObject().GetComponent<Button>()) button->AddListener([this] { CatchCoin(); });
}

void CoinCatcher::ActivateCoin(const BigDigit& money) {
  gameObject().SetActive(true);
  if (sprites.size() >= static_cast<size_t>(IslandLevels::kLevelTiers) && image_) {
    const int32_t tier = IslandLevels::LevelTier(Island::Instance(scene()).Level());
    image_->sprite = sprites[static_cast<size_t>(tier)];
  }
  money_ = money;
}

void CoinCatcher::CatchCoin() {
  // Every catch refreshes the last-activity stamp the offline rewards measure from.
  SessionStamps::Of(scene()).StampQuitTime(scene().clock().Now());
  GameObject* parent = gameObject().parent();
  if (auto* click = parent ? parent->GetComponentInParent<ShipClick>() : nullptr) {
    if (click->ship) {
      click->ship->rewardModifier = 1;
      click->ship->raidTimeModifier = 0.0f;
    }
  }
  // A raid's experience grows with the renown of earlier voyages.
  if (islandController) islandController->GenerateBonusExp(money_ * Renown::Of(Island::Instance(scene())));
  PlaySound(scene(), GameSounds::kCoinCaught);
  // The ship may pick up bonuses again.
  for (GameObject* o = parent; o; o = o->parent()) {
    bool found = false;
    for (auto& c : o->components()) {
      auto* area = dynamic_cast<TriggerArea*>(c.get());
      if (area && !area->destroyed() && area->shape == AreaShape::Capsule) {
        area->SetEnabled(true);
        found = true;
        break;
      }
    }
    if (found) break;
  }
  gameObject().SetActive(false);
}

void CoinCatcher::Describe(Fields& f) const {
  f.Add("money", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
  f.Add("shown", gameObject().activeSelf());
}

}  // namespace cove
