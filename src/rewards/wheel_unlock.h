// WheelUnlock: keeps the lucky wheel's viewport hidden below the level at
// which the wheel becomes available, and shows it from then on.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Button;
class GameObject;
class Island;

class WheelUnlock : public Component {
 public:
  COVE_COMPONENT(WheelUnlock)

  // Scene configuration.
  int32_t minLevel = 0;
  // The wheel's visible area; when unset, the first child of this object.
  Ref<GameObject> viewport;

  // Shows the viewport.
  void UnlockWheel();
  // Takes what the component needs; shows nothing.
  void Open();

  // Run-time state: the progress store and this object's own button, taken
  // when created.
  Island* island() const;
  Button* btn() const { return btn_.get(); }

  void Awake() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  Ref<Button> btn_;
};

}  // namespace cove
