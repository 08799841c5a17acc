// LifebuoyManager: one island's counter of lifebuoys, the tokens that pay for
// wheel spins. It refills one lifebuoy every `seconds` while below capacity,
// credits the time the game was closed, refills to capacity on level-up, and
// shows the count, a fill bar, a badge and the "+1 in m:ss" countdown. The
// count and the countdown's saved seconds live in the counter's record
// (model/lifebuoy_record.h), read there each time: a counter not shown yet
// (another island's) adds a lifebuoy to the saved count, not to a stale one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/local_clock.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "fleet/lifebuoy_receiver.h"
#include "upgrades/global_upgrade_button.h"

namespace cove {

class GameObject;
class Image;
class LifebuoyRecord;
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

  int32_t GetLifebuoy() const { return cur(); }
  // One more, whatever the capacity.
  void AddLifebuoy() override;
  // Takes one; false (and nothing changes) when there is none.
  bool SubtractLifebuoy();
  // Fills up to capacity; a count above it stays.
  void MaximizeLifebuoys();
  void MaximizeLifebuoys(const EventArgs&);
  // Redraws count and capacity and tells the wheels; told by the capacity upgrade.
  void UpdateInfo() override;

  // The key of the capacity upgrade, which the counter's keys start with.
  std::string modifierName() const;
  // The saved count and countdown; made, with the keys a new save lacks, on first use.
  LifebuoyRecord& Record() const;
  // Capacity: the upgrade's start value plus its step per level bought.
  int32_t max() const;
  int32_t cur() const;
  int32_t lvl() const;

  // Run-time state: the countdown's seconds left, and what the last start
  // credited for the time away.
  int32_t s() const { return s_; }
  int32_t lifebuoysOffline() const { return lifebuoysOffline_; }
  bool isTimer() const { return isTimer_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override { Away(paused); }
  void OnApplicationFocus(bool focus) override { Away(!focus); }
  void OnApplicationQuit() override { SaveTimer(); }
  void Describe(Fields& f) const override;

 private:
  Routine Countdown(int32_t n);
  void StartCountdown(int32_t n);
  void StopCountdown();
  void AddOfflineLifebuoys();
  // Time in the background earns what time closed does: noted when the app
  // goes away, credited when it comes back.
  void Away(bool away);
  void CreditSeconds(int64_t total);
  void SaveTimer();

  int32_t s_ = 0;
  int32_t lifebuoysOffline_ = 0;
  bool isTimer_ = false;
  std::optional<DateTime> awaySince_;
  RoutineHandle countdown_;
};

}  // namespace cove
