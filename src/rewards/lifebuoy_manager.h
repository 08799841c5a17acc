// LifebuoyManager: one island's counter of lifebuoys, the tokens that pay for
// wheel spins. It refills one lifebuoy every `seconds` while below capacity,
// credits the time the game was closed, refills to capacity on level-up, and
// shows the count, a fill bar, a badge and the "+1 in m:ss" countdown.
#pragma once

#include <cstdint>
#include <string>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "fleet/lifebuoy_receiver.h"
#include "upgrades/global_upgrade_button.h"

namespace cove {

class GameObject;
class Image;
class Island;
class TextManager;

class LifebuoyManager : public Component, public LifebuoyCapacityListener, public LifebuoyReceiver {
 public:
  COVE_COMPONENT(LifebuoyManager)

  // Scene configuration.
  Ref<GlobalUpgradeButton> upgrade;  // the capacity upgrade ("GlobalSpins" of the island)
  Ref<TextManager> tm;               // "cur/max"
  Ref<Image> bar;                    // cur / max
  Ref<TextManager> timer;            // countdown; its middle text comes from the scene
  int32_t seconds = 0;               // seconds per lifebuoy
  Ref<GameObject> flag;              // badge shown while there is at least one

  int32_t GetLifebuoy() const { return cur_; }
  // One more, whatever the capacity.
  void AddLifebuoy() override;
  // Takes one; false (and nothing changes) when there is none.
  bool SubtractLifebuoy();
  // Fills up to capacity; a count above it stays.
  void MaximizeLifebuoys();
  void MaximizeLifebuoys(const EventArgs&);
  // Reloads level, capacity and count and redraws; told by the capacity upgrade.
  void UpdateInfo() override;

  // Run-time state.
  int32_t max() const { return max_; }
  int32_t cur() const { return cur_; }
  int32_t lvl() const { return lvl_; }
  int32_t s() const { return s_; }
  int32_t lifebuoysOffline() const { return lifebuoysOffline_; }
  bool isTimer() const { return isTimer_; }
  const std::string& modifierName() const { return modifierName_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool) override { SaveTimer(); }
  void OnApplicationFocus(bool) override { SaveTimer(); }
  void OnApplicationQuit() override { SaveTimer(); }
  void Describe(Fields& f) const override;

 private:
  Routine Countdown(int32_t n);
  void StartCountdown(int32_t n);
  void StopCountdown();
  void Load();
  void AddOfflineLifebuoys();
  void SaveTimer();
  Island& Store();
  std::string Key(const char* suffix) const { return modifierName_ + suffix; }

  Island* island_ = nullptr;
  int32_t max_ = 0;
  int32_t cur_ = 0;
  int32_t lvl_ = 0;
  int32_t s_ = 0;
  int32_t lifebuoysOffline_ = 0;
  bool isTimer_ = false;
  std::string modifierName_;
  RoutineHandle countdown_;
};

}  // namespace cove
