// ShipClick: the handler on a ship's picture. A tap sends the ship on a raid;
// it also carries what the pier and the ship hand over (island, lifebuoy
// counter, colour) and the references of the ship's bonus pick-up and border
// pointer.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace cove {

class GameObject;
class Image;
class IslandController;
class Ship;
class Text;
class Trail;

class ShipClick : public Component {
 public:
  COVE_COMPONENT(ShipClick)

  // Scene configuration (the ship's template) and what the pier and ship hand over.
  Ref<Ship> ship;
  // The lifebuoy counter, handed over by the pier; kept as a plain component
  // so that the fleet needs nothing of the counter's type.
  Ref<Component> lifebuoys;
  Template flyingText;
  Ref<GameObject> pointer;
  Ref<Image> arrow;
  Ref<Text> clock;
  Color color = Color::White();
  Ref<Trail> trail;
  Ref<IslandController> islandController;

  // Flips the wake trail's emitting flag.
  void SwitchEmmiting();

  // Run-time state.
  bool isTimerActive() const { return isTimerActive_; }
  const std::string& borderName() const { return borderName_; }

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override;
  void Describe(Fields& f) const override;

 private:
  bool isTimerActive_ = false;
  std::string borderName_;
};

}  // namespace cove
