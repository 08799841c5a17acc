// GameLevelFadeManager: the lock overlay of one island page. It names the
// level that opens the island (or says "COMING SOON"), hides the island's own
// controls, and removes itself once the player's level is reached.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "ui/text_manager.h"

namespace cove {

class Island;

class GameLevelFadeManager : public Component {
 public:
  COVE_COMPONENT(GameLevelFadeManager)

  // Scene configuration.
  int32_t level = 0;  // player level that opens this island
  Ref<GameObject> bonuses;
  Ref<GameObject> screenUI;
  Ref<GameObject> wheel;
  Ref<GameObject> progress;
  Ref<TextManager> text;
  int32_t comingSoon = 10000;  // an island above this level is not built yet

  // Opens the island when the player's level has reached it.
  void Unlock();
  // "LevelUp" handler.
  void SetUnlockButton(const EventArgs& args);

  const Ref<Button>& btn() const { return btn_; }
  bool unlocked() const { return unlocked_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  void ShowControls(bool on);

  Island* island_ = nullptr;
  Ref<Button> btn_;
  bool unlocked_ = false;
  bool subscribed_ = false;
};

}  // namespace cove
