// WheelWinBanner: the banner over the wheel that holds up what a spin won,
// its sector's icon and amount, for a moment after the wheel stops. It takes
// no presses, and the next spin puts it away at once.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class Image;
class Text;

class WheelWinBanner : public Component {
 public:
  COVE_COMPONENT(WheelWinBanner)

  // Scene configuration.
  Ref<GameObject> banner;  // the part shown and hidden
  Ref<Text> prize;
  Ref<Image> icon;
  float duration = 2;  // seconds on screen

  void Show(const std::string& prizeText, const std::string& sprite, Color color);
  void Hide();

  // Run-time state: seconds left on screen, 0 while hidden.
  float remaining() const { return remaining_; }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  float remaining_ = 0;
};

}  // namespace cove
