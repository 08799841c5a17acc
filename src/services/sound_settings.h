// SoundSettings: the player's sound effects and music switches. Keeps each
// choice in a key of its own ("SoundEffects", "Music"; 1 on, 0 off, on for a
// new player), applies them to the sound service before anything can play,
// starts the music, and flips either from the settings panel.
#pragma once

#include <string>

#include "engine/component.h"

namespace cove {

class Island;

class SoundSettings : public Component {
 public:
  COVE_COMPONENT(SoundSettings)

  static constexpr const char* kEffectsKey = "SoundEffects";
  static constexpr const char* kMusicKey = "Music";

  // Scene configuration: the track that loops while music is on.
  std::string music = "sea";

  // Flip a switch and store it; a click is heard whenever effects are on.
  void ToggleEffects();
  void ToggleMusic();

  // The switches as the service holds them (the stored choices without one).
  bool EffectsOn() const;
  bool MusicOn() const;

  void Awake() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  Island& Store() const;

  mutable Island* island_ = nullptr;
};

}  // namespace cove
