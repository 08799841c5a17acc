// Window open and close sounds.
#include "ui/window_sound.h"

#include "engine/scene.h"
#include "engine/sound.h"

namespace cove {

void WindowSound::OnEnable() {
  pending_ = true;
  shownFrame_ = scene().frameCount();
}

void WindowSound::Update() {
  // Strictly later: shown in frame 10, an Update still in frame 10 waits and one in frame 11
  // plays.
  if (!pending_ || scene().frameCount() <= shownFrame_) return;
  pending_ = false;
  heard_ = true;
  if (!open.empty()) PlaySound(scene(), open);
}

void WindowSound::OnDisable() {
  // Copied before the reset below, since it decides whether the closing sound is due.
  const bool wasHeard = heard_;
  pending_ = false;
  heard_ = false;
  if (wasHeard && !close.empty()) PlaySound(scene(), close);
}

void WindowSound::Describe(Fields& f) const {
  f.Add("open", open);
  f.Add("close", close);
  f.Add("heard", heard_);
}

}  // namespace cove
