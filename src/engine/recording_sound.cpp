// Switches, voices and the record of the local sound service.
#include "engine/recording_sound.h"

#include <algorithm>

namespace cove {

RecordingSound::RecordingSound(std::vector<EffectInfo> effects, std::vector<std::string> tracks)
    : tracks_(std::move(tracks)) {
  for (EffectInfo& s : effects) {
    s.voices = std::max(s.voices, 1);
    std::string name = s.name;
    effects_.emplace(std::move(name), std::move(s));
  }
}

SoundResult RecordingSound::Play(std::string_view name, double at) {
  auto it = effects_.find(std::string(name));
  if (it == effects_.end()) return SoundResult::Unknown;
  if (!effectsOn_) return SoundResult::Off;
  const EffectInfo& info = it->second;
  std::vector<Voice>& voices = voices_[info.name];
  // A voice started "later" than now belongs to a clock that was reset.
  std::erase_if(voices, [at](const Voice& v) { return v.end <= at || v.start > at; });
  if (static_cast<int>(voices.size()) >= info.voices) return SoundResult::Busy;
  voices.push_back({at, at + info.seconds});
  played_.push_back({info.name, at});
  if (played_.size() > kKeep) played_.pop_front();
  ++count_;
  if (output_) output_->Effect(info.name);
  return SoundResult::Played;
}

SoundResult RecordingSound::PlayMusic(std::string_view track) {
  if (std::find(tracks_.begin(), tracks_.end(), track) == tracks_.end()) return SoundResult::Unknown;
  if (track_ == track) return musicOn_ ? SoundResult::Played : SoundResult::Off;
  track_ = std::string(track);
  MusicChanged();
  return musicOn_ ? SoundResult::Played : SoundResult::Off;
}

void RecordingSound::StopMusic() {
  if (track_.empty()) return;
  track_.clear();
  MusicChanged();
}

void RecordingSound::SetEffectsEnabled(bool on) {
  effectsOn_ = on;
  // Switching off silences at once: nothing still counts as sounding.
  if (!on) voices_.clear();
}

void RecordingSound::SetMusicEnabled(bool on) {
  if (musicOn_ == on) return;
  musicOn_ = on;
  MusicChanged();
}

void RecordingSound::SetOutput(SoundOutput* output) {
  output_ = output;
  heard_ = music();
  if (output_) output_->Music(heard_);
}

void RecordingSound::ForgetVoices() { voices_.clear(); }

void RecordingSound::MusicChanged() {
  // The output hears of changes to what is heard, not of every request.
  if (music() == heard_) return;
  heard_ = music();
  if (output_) output_->Music(heard_);
}

}  // namespace cove
