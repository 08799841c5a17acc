// The wheel's win banner.
#include "rewards/wheel_win_banner.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace cove {

// A Show that came before Start has already set the time left, and its banner must stay up.
void WheelWinBanner::Start() {
  if (remaining_ <= 0 && banner) banner->SetActive(false);
}

void WheelWinBanner::Show(const std::string& prizeText, const std::string& sprite, Color color) {
  if (prize) prize->text = prizeText;
  if (icon) {
    icon->sprite = sprite;
    icon->color = color;
  }
  remaining_ = duration;
  if (!banner) return;
  banner->SetActive(true);
  // A short pop, so the eye goes to it as the wheel stops.
  scene().tweens().KillAll(*banner);
  // Earlier tweens are stopped by now, so none fights this reset; the banner grows from 0.6 to
  // full size in 0.2 seconds, overshooting a little on the way.
  banner->transform().SetLocalScale({0.6f, 0.6f, 1});
  scene().tweens().LocalScale(*banner, {1, 1, 1}, 0.2f).SetEase(Ease::OutBack);
}

void WheelWinBanner::Hide() {
  remaining_ = 0;
  if (!banner) return;
  scene().tweens().KillAll(*banner);
  banner->SetActive(false);
}

void WheelWinBanner::Update() {
  // Zero means hidden, so Hide runs once when the time is up and not on every later frame.
  if (remaining_ <= 0) return;
  remaining_ -= scene().deltaTime();
  if (remaining_ <= 0) Hide();
}

void WheelWinBanner::Describe(Fields& f) const {
  f.Add("duration", duration);
  f.Add("remaining", remaining_ > 0 ? remaining_ : 0.0f);
}

}  // namespace cove
