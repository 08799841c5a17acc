// The local sound service: the switches, the voice limit per sound and a
// record of every effect played, for a person or a test to read. It makes
// no noise itself; a window hands it an output that does.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sound.h"

namespace cove {

// What the service knows of an effect: how long it sounds and how many
// copies of it may sound at once.
struct EffectInfo {
  std::string name;
  double seconds = 0;
  int voices = 1;
};

struct PlayedSound {
  std::string name;
  double time = 0;  // scene time
  friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

// Where the sounds the service lets through are made audible.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Effect(const std::string& name) = 0;
  // The track to loop from now on; empty for silence.
  virtual void Music(const std::string& track) = 0;
};

class RecordingSound final : public SoundService {
 public:
  // The record keeps this many of the latest effects; a long session
  // does not grow without end.
  static constexpr size_t kKeep = 10000;

  RecordingSound(std::vector<EffectInfo> effects, std::vector<std::string> tracks);

  SoundResult Play(std::string_view name, double at) override;
  SoundResult PlayMusic(std::string_view track) override;
  void StopMusic() override;
  void SetEffectsEnabled(bool on) override;
  bool effectsEnabled() const override { return effectsOn_; }
  void SetMusicEnabled(bool on) override;
  bool musicEnabled() const override { return musicOn_; }

  // The effects played, oldest first, and how many were played in all.
  const std::deque<PlayedSound>& played() const { return played_; }
  size_t playedCount() const { return count_; }
  // The track heard now: empty while music is off or none was asked for.
  std::string music() const { return musicOn_ ? track_ : std::string(); }
  // The track asked for, heard or not.
  const std::string& track() const { return track_; }

  // Null for none; the output is told the music heard at once.
  void SetOutput(SoundOutput* output);
  // A new scene's clock starts again from zero: the voices of the last one
  // are over.
  void ForgetVoices();

 private:
  struct Voice {
    double start, end;
  };
  void MusicChanged();

  std::unordered_map<std::string, EffectInfo> effects_;
  std::vector<std::string> tracks_;
  std::unordered_map<std::string, std::vector<Voice>> voices_;
  std::deque<PlayedSound> played_;
  size_t count_ = 0;
  bool effectsOn_ = true;
  bool musicOn_ = true;
  std::string track_;
  std::string heard_;
  SoundOutput* output_ = nullptr;
};

}  // namespace cove
