// ScreenLevel: one island's level screen. It animates the experience bar when
// experience arrives and shows the level-up button once the bar is full; the
// button raises the level.
#pragma once

#include <cstdint>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "core/island_levels.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace cove {

class Island;

class ScreenLevel : public Component {
 public:
  COVE_COMPONENT(ScreenLevel)

  // Levels in one island's block, as the title counts them.
  static constexpr int64_t kBlock = IslandLevels::kLevelsPerIsland;

  // Scene configuration. `progress` holds the bar: its child 0 carries the
  // bar's animation, and that child's child 0 the fill image. The title's
  // object carries an animation of its own.
  Ref<GameObject> progress;
  Ref<GameObject> button;
  Ref<Text> title;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;

  // Bound to `button`.
  void LevelUp();
  void ShowFill(const EventArgs&);

  // Run-time state.
  const BigDigit& oldExp() const { return oldExp_; }
  bool filled() const { return filled_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  Island& island() const;
  bool InRange() const;
  bool Full() const;
  void ShowButtonIfFull();
  void ShowTitle();
  Routine Fill(BigDigit start);
  void EndFill();

  BigDigit oldExp_;
  bool filled_ = false;
  RoutineHandle fillRoutine_;
};

}  // namespace cove
