// RewardedButton: a control that offers a rewarded video. Pressed, it shows
// its video through the scene's AdManager; only a video watched to the end
// runs its onWatched actions (closed early or not loaded, nothing is paid).
// It can be pressed only while its video is loaded, and asks for the next
// video as soon as one starts.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Button;

class RewardedButton : public Component {
 public:
  COVE_COMPONENT(RewardedButton)

  enum class Video { Money, BlackShip, Bonus };

  // Scene configuration.
  Video video = Video::Money;
  Ref<Button> button;  // made pressable while the video is loaded; none: the one on this object

  void AddOnWatched(std::function<void()> action) { onWatched_.push_back(std::move(action)); }
  // The button's action.
  void Watch();
  // Whether the video can be shown now.
  bool Available() const;

  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Button* TheButton() const;

  std::vector<std::function<void()>> onWatched_;
  int watched_ = 0;
};

}  // namespace cove
