// FlyingWheelReward: the copy of a won sector's label and icon that flies off
// the wheel. The wheel fills it; it destroys its own object once the
// animation on that object has stopped playing.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Image;
class Text;

class FlyingWheelReward : public Component {
 public:
  COVE_COMPONENT(FlyingWheelReward)

  // Scene configuration: the copy's label and icon.
  Ref<Text> text;
  Ref<Image> image;

  void Update() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
