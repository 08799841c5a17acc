// Sound through SDL_mixer.
#include "app/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>


#include "engine/sound_synth.h"

namespace cove {

namespace {

constexpr int kChannels = 16;  // effects overlap; the voice limits keep them few

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xffff));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// A clip as a WAV file in memory: SDL_mixer converts it to whatever the
// device plays.
Mix_Chunk* Load(const std::vector<int16_t>& samples) {
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + bytes);
  for (char c : std::string("RIFF")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // one channel
  Put32(wav, kSoundRate);
  Put32(wav, kSoundRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, bytes);
  for (int16_t s : samples) Put16(wav, static_cast<uint16_t>(s));
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(const std::vector<SoundClip>& effects,
                                               const std::vector<SoundClip>& tracks, std::string* why,
                                               const char* driver) {
  if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (why) *why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerOutput> out(new MixerOutput());
  Mix_AllocateChannels(kChannels);
  // The music's channel is never taken by an effect.
  Mix_ReserveChannels(kMusicChannel + 1);
  for (const SoundClip& c : effects) {
    if (Mix_Chunk* chunk = Load(c.samples)) out->effects_[c.name] = chunk;
  }
  for (const SoundClip& c : tracks) {
    if (Mix_Chunk* chunk = Load(c.samples)) out->tracks_[c.name] = chunk;
  }
  return out;
}

MixerOutput::~MixerOutput() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
  for (auto& [name, chunk] : tracks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Effect(const std::string& name) {
  auto it = effects_.find(name);
  // With every channel busy the effect is simply not heard.
  if (it != effects_.end()) Mix_PlayChannel(-1, it->second, 0);
}

void MixerOutput::Music(const std::string& track) {
  if (track == playing_) return;
  Mix_HaltChannel(kMusicChannel);
  playing_.clear();
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  // The sea comes in gently rather than at full strength.
  if (Mix_FadeInChannel(kMusicChannel, it->second, -1, 800) == kMusicChannel) playing_ = track;
}

int MixerOutput::effectsPlaying() const {
  int n = 0;
  for (int c = kMusicChannel + 1; c < kChannels; ++c) n += Mix_Playing(c) != 0;
  return n;
}

}  // namespace cove
