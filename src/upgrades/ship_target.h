// ShipTarget: the price of a pier's ship held up as a goal before the player
// can pay it ("23/150" and a bar), so a new player knows what the coins are
// for. It goes for good once the ship is bought.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Image;
class PierManager;
class Text;

class ShipTarget : public Component {
 public:
  COVE_COMPONENT(ShipTarget)

  // Scene configuration.
  Ref<PierManager> pier;
  Ref<Text> caption;  // the ship's name as the player reads it
  Ref<Text> amount;  // money so far over the price
  Ref<Image> fill;   // how far, 0 to 1

  // Follows the money; hides this object once the ship is bought.
  void Refresh();
  void Refresh(const EventArgs&) { Refresh(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
