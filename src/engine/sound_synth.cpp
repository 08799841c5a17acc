// The sound generator.
#include "engine/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace cove {

namespace {

// Turns the number-only descriptions of effects and music into 16-bit samples at kSoundRate. Both
// renderers draw their waves from an Oscillator, shape them with an envelope worked out sample by
// sample, and pass the result through ToSample. An effect is one oscillator whose pitch may slide,
// step and wobble; music splits each voice's text into steps, adds the voices into a float buffer,
// then lays the surf over them. Noise starts from a fixed state in each oscillator and surf pass,
// so the same description gives the same samples.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Noise that is the same on every run: a sound is content, not chance.
struct Noise {
  uint32_t state = 0x12345678u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits give 0 up to just under 2, shifted to -1 up to just under 1; a float holds
    // 24 bits exactly.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// One oscillator; noise changes its value sixteen times a period, so a
// higher pitch is a brighter hiss.
class Oscillator {
 public:
  Oscillator(Waveform wave, float duty) : wave_(wave), duty_(duty) {}

  float Next(double frequency) {
    const double before = phase_;
    // Phase is the fraction of a period done, kept in [0, 1). Adding to it, rather than computing
    // it from time, lets the pitch change between samples without a jump in the wave.
    phase_ += frequency / kSoundRate;
    phase_ -= std::floor(phase_);
    const auto p = static_cast<float>(phase_);
    switch (wave_) {
      case Waveform::Square: {
        // Centred on silence whatever the duty (an uneven pulse would lean
        // to one side), with its larger half at full height.
        const float high = 1.0f - duty_, low = -duty_;
        // With duty 0.25 the halves are 0.75 and -0.25, scaled to 1 and -1/3; a quarter of the
        // period at 1 balances three quarters at -1/3.
        return (p < duty_ ? high : low) / std::max(std::max(high, -low), 1e-3f);
      }
      case Waveform::Triangle:
        return 1.0f - 4.0f * std::abs(p - 0.5f);
      case Waveform::Sawtooth:
        return 2.0f * p - 1.0f;
      case Waveform::Sine:
        return static_cast<float>(std::sin(kTwoPi * phase_));
      case Waveform::Noise:
        // A held value of 0 means nothing has been drawn yet, so the first call draws. At 441 Hz a
        // period is 50 samples, so each value lasts about three.
        if (std::floor(before * 16) != std::floor(phase_ * 16) || held_ == 0) held_ = noise_.Next();
        return held_;
    }
    return 0;
  }

 private:
  Waveform wave_;
  float duty_;
  double phase_ = 0;
  float held_ = 0;
  Noise noise_;
};

int16_t ToSample(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Bars are dropped here, so a token's index is its step number.
std::vector<std::string> Tokens(const std::string& notes) {
  std::istringstream in(notes);
  std::vector<std::string> out;
  for (std::string t; in >> t;) {
    if (t != "|") out.push_back(t);
  }
  return out;
}

}  // namespace

float DurationOf(const SoundDescription& d) {
  return std::max(d.attack, 0.0f) + std::max(d.sustain, 0.0f) + std::max(d.decay, 0.0f);
}

std::vector<int16_t> Render(const SoundDescription& d) {
  const float attack = std::max(d.attack, 0.0f), sustain = std::max(d.sustain, 0.0f),
              decay = std::max(d.decay, 0.0f);
  const float total = attack + sustain + decay;
  const auto n = static_cast<size_t>(std::ceil(total * kSoundRate));
  std::vector<int16_t> out(n);
  Oscillator osc(d.wave, d.duty);
  // From 440 to 110 Hz this is -2 octaves, which puts the pitch at 220 halfway through.
  const double octaves = d.endFrequency > 0 && d.frequency > 0 ? std::log2(d.endFrequency / d.frequency) : 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    double f = d.frequency * std::exp2(octaves * t / total);
    if (!d.steps.empty() && d.stepSeconds > 0) {
      // The last ratio holds once the list runs out: three steps of 0.05 s stay on the third from
      // 0.1 s on.
      const auto k = std::min(static_cast<size_t>(t / d.stepSeconds), d.steps.size() - 1);
      f *= d.steps[k];
    }
    if (d.vibratoDepth > 0) f *= 1.0 + d.vibratoDepth * std::sin(kTwoPi * d.vibratoHz * t);
    float env;
    if (t < attack) {
      env = static_cast<float>(t / attack);
    } else if (t < attack + sustain) {
      env = 1.0f + d.punch * (1.0f - static_cast<float>((t - attack) / sustain));
    } else {
      env = decay > 0 ? 1.0f - static_cast<float>((t - attack - sustain) / decay) : 0.0f;
    }
    // A few milliseconds in and out, so no sound starts or ends with a click.
    const double edge = 0.003;
    // Taking the smallest also covers very short sounds: one of 4 ms peaks at two thirds, in its
    // middle.
    env *= static_cast<float>(std::min({1.0, t / edge, (total - t) / edge}));
    out[i] = ToSample(osc.Next(f) * std::max(env, 0.0f) * d.volume);
  }
  return out;
}

float NoteFrequency(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  auto bad = [&] { return std::invalid_argument("\"" + std::string(note) + "\" is not a note"); };
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw bad();
  int semitone = kSemitone[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  // The length is checked first, so "A#" is refused before its absent octave digit is read.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw bad();
  // "Bb2" is 11 - 1 = 10 semitones above C, so 12 * 3 + 10 = 46, about 116.5 Hz.
  const int midi = 12 * (note[i] - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

float DurationOf(const MusicDescription& m) {
  size_t steps = 0;
  for (const MusicVoice& v : m.voices) steps = std::max(steps, Tokens(v.notes).size());
  return static_cast<float>(steps) * m.stepSeconds;
}

std::vector<int16_t> Render(const MusicDescription& m) {
  const float length = DurationOf(m);
  const auto n = static_cast<size_t>(std::lround(length * kSoundRate));
  std::vector<float> mix(n, 0.0f);
  const auto stepSamples = static_cast<double>(m.stepSeconds) * kSoundRate;
  for (const MusicVoice& v : m.voices) {
    const std::vector<std::string> tokens = Tokens(v.notes);
    if (tokens.empty()) continue;
    // Each note: its pitch and the steps it spans, rests left out.
    struct Note {
      float frequency;
      size_t from, steps;
    };
    std::vector<Note> notes;
    for (size_t k = 0; k < tokens.size(); ++k) {
      if (tokens[k] == "-") {
        // A hold counts only right after its note: in "D4 - . -" the note lasts two steps and the
        // last hold stays silent.
        if (!notes.empty() && notes.back().from + notes.back().steps == k) notes.back().steps += 1;
        continue;
      }
      if (tokens[k] == ".") continue;
      notes.push_back({NoteFrequency(tokens[k]), k, 1});
    }
    const size_t loopSteps = tokens.size();
    Oscillator osc(v.wave, v.duty);
    for (size_t repeat = 0; static_cast<double>(repeat * loopSteps) * stepSamples < static_cast<double>(n); ++repeat) {
      for (const Note& note : notes) {
        // Rounding from the loop's start keeps errors from adding up: steps of 5512.5 samples
        // begin at 0, 5513 and 11025.
        const auto begin = static_cast<size_t>(std::lround((repeat * loopSteps + note.from) * stepSamples));
        // A note cut off by the end of the loop gets a shorter span, so its release still finishes
        // there.
        const auto end = std::min(
            n, static_cast<size_t>(std::lround((repeat * loopSteps + note.from + note.steps) * stepSamples)));
        const double span = static_cast<double>(end > begin ? end - begin : 0) / kSoundRate;
        for (size_t i = begin; i < end; ++i) {
          const double t = static_cast<double>(i - begin) / kSoundRate;
          const double env = std::min({1.0, t / 0.01, (span - t) / std::max(0.001, static_cast<double>(v.release))});
          mix[i] += osc.Next(note.frequency) * static_cast<float>(std::max(env, 0.0)) * v.volume;
        }
      }
    }
  }
  if (m.surf > 0 && n > 0) {
    // Whole swells in the loop, so the sea never jumps where the loop closes.
    const double swells = std::max(1.0, std::round(static_cast<double>(length) / std::max(m.surfSeconds, 0.5f)));
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
      // Each sample moves 4% of the way to the new noise value, which leaves only the low rumble.
      low += 0.04f * (noise.Next() - low);
      // The swell starts and ends at zero, hiding the seam where the noise itself does not match
      // up.
      const double swell = 0.5 - 0.5 * std::cos(kTwoPi * swells * static_cast<double>(i) / static_cast<double>(n));
      mix[i] += low * 4.0f * m.surf * static_cast<float>(swell);
    }
  }
  std::vector<int16_t> out(n);
  // Clipping waits until everything is summed, so voices may pass full scale midway and still
  // cancel out.
  for (size_t i = 0; i < n; ++i) out[i] = ToSample(mix[i]);
  return out;
}

}  // namespace cove
