// AdScreen: the stand-in for a full-screen ad. A device's ads service draws
// its ad over the app; the local one draws nothing, so this shows its
// screen (a shade that takes every press, and a notice) while the service
// says a full-screen ad is up.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class GameObject;

class AdScreen : public Component {
 public:
  COVE_COMPONENT(AdScreen)

  Ref<GameObject> screen;  // scene configuration: shown exactly while an ad is up

  void Update() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
