// The sound service: named effects, one looping music track, and a switch
// for each. The game asks for a sound by name; what it sounds like is the
// platform's business.
#pragma once

#include <string>
#include <string_view>

namespace cove {

class Scene;

// What became of a request to play.
enum class SoundResult {
  Played,
  Off,      // the switch for it is off
  Busy,     // every voice of that sound is still sounding
  Unknown,  // no sound of that name
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Plays an effect at scene time `at` (the service limits how many copies
  // of one effect sound together by it).
  virtual SoundResult Play(std::string_view name, double at) = 0;
  // Loops the track, heard while music is on; asking for the track already
  // playing does not start it again.
  virtual SoundResult PlayMusic(std::string_view track) = 0;
  virtual void StopMusic() = 0;
  virtual void SetEffectsEnabled(bool on) = 0;
  virtual bool effectsEnabled() const = 0;
  virtual void SetMusicEnabled(bool on) = 0;
  virtual bool musicEnabled() const = 0;
};

// Plays an effect at the scene's time; does nothing without a sound service.
// A name the service does not know is logged: it is a fault of the content.
SoundResult PlaySound(Scene& scene, std::string_view name);

}  // namespace cove
