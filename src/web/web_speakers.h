// Sound in the page: every effect and track rendered once at start and
// handed to Web Audio; then the sound service's choices go to the script by name.
#pragma once

#include "engine/recording_sound.h"

namespace cove {

class WebSpeakers final : public SoundOutput {
 public:
  // Renders the game's sounds and hands them to the page.
  WebSpeakers();
  void Effect(const std::string& name) override;
  void Music(const std::string& track) override;
};

}  // namespace cove
