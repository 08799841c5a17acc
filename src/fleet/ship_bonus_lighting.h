// ShipBonusLighting: a beginner's aid on every ship. While the ship circles it
// looks a short way ahead for a floating bonus and draws a faint beam in the
// ship's colour towards the first one it finds; from level 2 on every beam
// goes away for good.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class BonusBehavior;
class LineRenderer;
class Scene;
class ShipClick;

class ShipBonusLighting : public Component {
 public:
  COVE_COMPONENT(ShipBonusLighting)

  // The level from which no ship shows a beam.
  static constexpr int32_t disableLevel = 2;

  // Scene configuration (the ship's template).
  uint32_t mask = 0xffffffffu;  // layers the rays can hit: the bonuses' layer
  Ref<LineRenderer> line;       // the beam
  Ref<ShipClick> shipClick;     // gives the ship and its colour
  // Sideways offsets of the four rays, tried in this order, and their reach.
  float red = 0.65f;
  float blue = 0.5f;
  float green = 0.25f;
  float yellow = 0;
  float distance = 5;

  // Shared by every ship of the running game: the beams are over.
  static bool locked(Scene& scene);

  // Run-time state: the bonus beamed at, or null.
  BonusBehavior* _bh() const { return bh_.get(); }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void OnLevelUp(const EventArgs&);
  BonusBehavior* Look(bool direction) const;
  void HideBeam();

  Ref<BonusBehavior> bh_;
};

}  // namespace cove
