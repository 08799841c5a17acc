// The window's speakers: plays what the sound service lets through with
// SDL_mixer, effects on any free channel and the music looping on a channel
// of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/recording_sound.h"

struct Mix_Chunk;

namespace cove {

struct SoundClip {
  std::string name;
  std::vector<int16_t> samples;  // one channel at kSoundRate
};

class MixerOutput final : public SoundOutput {
 public:
  // Null, with the reason, when no audio device can be opened; `driver`
  // picks SDL's audio driver by name (null: SDL's own choice).
  static std::unique_ptr<MixerOutput> Open(const std::vector<SoundClip>& effects, const std::vector<SoundClip>& tracks,
                                           std::string* why, const char* driver = nullptr);
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void Effect(const std::string& name) override;
  void Music(const std::string& track) override;

  // What the channels are doing, for tests: effects sounding, and the track looping.
  int effectsPlaying() const;
  const std::string& musicPlaying() const { return playing_; }

  static constexpr int kMusicChannel = 0;

 private:
  MixerOutput() = default;

  std::unordered_map<std::string, Mix_Chunk*> effects_;
  std::unordered_map<std::string, Mix_Chunk*> tracks_;
  std::string playing_;
};

}  // namespace cove
