// The lock overlay of an island page.
#include "world/game_level_fade_manager.h"

#include <string>

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

void GameLevelFadeManager::Awake() {
  // Start and Unlock use this pointer unchecked, so Awake has to run before either.
  island_ = &Island::Instance(scene());
  btn_ = gameObject().GetComponentInChildren<Button>();
}

void GameLevelFadeManager::Start() {
  if (text) {
    // The bound itself still counts as built: with 10000, level 10000 shows its number and 10001
    // shows the notice.
    if (level > comingSoon) {
      text->text = "COMING SOON";
      text->prefix = "";
    } else {
      text->text = std::to_string(level);
      text->prefix = "Level ";
    }
  }
  // Hiding comes before the level check because Unlock shows the controls again; the other way
  // round, an island already reached would stay without them.
  ShowControls(false);
  if (btn_) btn_->interactable = false;
  if (island_->Level() >= level) Unlock();
  // An island opened at once has nothing left to wait for.
  if (unlocked_) return;
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &GameLevelFadeManager::SetUnlockButton);
  subscribed_ = true;
}

void GameLevelFadeManager::ShowControls(bool on) {
  for (const Ref<GameObject>* o : {&wheel, &bonuses, &screenUI, &progress}) {
    if (*o) (*o)->SetActive(on);
  }
}

void GameLevelFadeManager::Unlock() {
  // Level-ups short of the goal end here: for level 5, a player at 4 changes nothing and at 5
  // opens it.
  if (unlocked_ || island_->Level() < level) return;
  unlocked_ = true;
  ShowControls(true);
  // Still false when Start unlocks directly, since it subscribes only afterwards.
  if (subscribed_) {
    EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &GameLevelFadeManager::SetUnlockButton);
    subscribed_ = false;
  }
  gameObject().Destroy();
}

void GameLevelFadeManager::SetUnlockButton(const EventArgs&) { Unlock(); }

void GameLevelFadeManager::OnDestroy() {
  // Covers an overlay destroyed while still locked; after Unlock the flag is already clear.
  if (subscribed_) {
    EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &GameLevelFadeManager::SetUnlockButton);
    subscribed_ = false;
  }
}

void GameLevelFadeManager::Describe(Fields& f) const {
  f.Add("level", level);
  f.Add("comingSoon", comingSoon);
  f.Add("unlocked", unlocked_);
  f.Add("btnInteractable", btn_ ? btn_->interactable : false);
}

}  // namespace cove
