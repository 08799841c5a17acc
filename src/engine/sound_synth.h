// Sounds made from a few numbers, as the classic 8-bit sound generators make
// them: a waveform, a pitch that slides or steps, and a volume envelope. A
// music loop is a few voices of notes written as text, over the sea's noise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cove {

enum class Waveform { Square, Triangle, Sawtooth, Sine, Noise };

struct SoundDescription {
  Waveform wave = Waveform::Square;
  // The envelope, in seconds: up to full volume, held, down to silence.
  float attack = 0.0f;
  float sustain = 0.05f;
  float decay = 0.1f;
  // Extra loudness at the start of the hold, fading over it (0 to 1).
  float punch = 0.0f;
  // The pitch in Hz, sliding evenly in octaves to endFrequency over the
  // whole sound (0: no slide).
  float frequency = 440.0f;
  float endFrequency = 0.0f;
  // An arpeggio: every stepSeconds the pitch moves to the next ratio.
  std::vector<float> steps{};
  float stepSeconds = 0.0f;
  // Square wave: the share of each period spent high.
  float duty = 0.5f;
  // A wobble of the pitch: depth as a share of it, and its rate in Hz.
  float vibratoDepth = 0.0f;
  float vibratoHz = 0.0f;
  float volume = 0.5f;  // 0 to 1
  // Copies of the sound that may sound at once; a burst of requests beyond
  // them is not heard.
  int voices = 1;
};

// One line of a tune. `notes` holds one token a step, separated by spaces:
// a note ("D4", "F#3", "Bb2"), "-" holding the one before, "." a rest; "|"
// marks a bar and takes no time.
struct MusicVoice {
  Waveform wave = Waveform::Triangle;
  float volume = 0.2f;
  float duty = 0.5f;
  float release = 0.08f;  // seconds each note fades at its end
  std::string notes{};
};

struct MusicDescription {
  float stepSeconds = 0.25f;
  std::vector<MusicVoice> voices{};  // each repeats until the longest has ended
  // Low rolling noise, swelling and ebbing every surfSeconds or so.
  float surf = 0.0f;
  float surfSeconds = 6.0f;
};

constexpr int kSoundRate = 22050;  // samples a second, one channel

float DurationOf(const SoundDescription& d);
// Whole steps of the longest voice; throws std::invalid_argument for a
// token that is no note.
float DurationOf(const MusicDescription& m);

// Samples at kSoundRate. The music is a loop: its end runs into its start.
std::vector<int16_t> Render(const SoundDescription& d);
std::vector<int16_t> Render(const MusicDescription& m);

// A note's pitch in Hz ("A4" is 440); throws std::invalid_argument for a
// text that is no note.
float NoteFrequency(std::string_view note);

}  // namespace cove
