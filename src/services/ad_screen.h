// AdScreen: the stand-in for a full-screen ad. A device's ads service draws
// its ad over the app; the local one draws nothing, so this shows its
// screen (a shade that takes every press, and a notice) while the service
// says a full-screen ad is up.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class Text;

class AdScreen : public Component {
 public:
  COVE_COMPONENT(AdScreen)

  Ref<GameObject> screen;  // scene configuration: shown exactly while an ad is up
  // The notice under the title; the screen's child "Text" when not set. It
  // promises a reward only for a video that pays one.
  Ref<Text> notice;
  std::string rewardedNotice = "A video ad plays here on a phone. Your reward comes when it ends.";
  std::string fullScreenNotice = "A full-screen ad plays here on a phone. The game goes on when it ends.";

  void Update() override;
  void Describe(Fields& f) const override;
};

}  // namespace cove
