// The local sound service (switches, voices per sound, the record, the music
// an output hears) and the sound generator (lengths, pitch, envelopes, notes,
// the music loop).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/recording_sound.h"
#include "engine/scene.h"
#include "engine/sound_synth.h"

namespace cove {
namespace {

// Tests sound in two halves. The first sends requests to a RecordingSound with made-up sounds and
// checks the returned result, the record and what an attached output hears; callers pass the time
// themselves, so no waiting is needed. Here "tap" lasts 0.1 seconds with three voices and
// "fanfare" one second with a single voice. The second half renders descriptions to 16-bit samples
// and measures length, loudness and pitch, using the Pitch and Peak helpers.
RecordingSound Service() { return RecordingSound({{"tap", 0.1, 3}, {"fanfare", 1.0, 1}}, {"sea", "storm"}); }

struct HeardOutput : SoundOutput {
  std::vector<std::string> effects, music;
  void Effect(const std::string& name) override { effects.push_back(name); }
  void Music(const std::string& track) override { music.push_back(track); }
};

TEST(RecordingSound, ABurstOfRequestsSoundsOnlyAsManyCopiesAsTheSoundHasVoices) {
  RecordingSound s = Service();
  int played = 0;
  // The 30 requests fall between 0 and 0.058 seconds, all before the first copy ends at 0.1. The
  // copies started at 0, 0.002 and 0.004 take the three voices.
  for (int i = 0; i < 30; ++i) played += s.Play("tap", i * 0.002) == SoundResult::Played;
  EXPECT_EQ(played, 3);
  EXPECT_EQ(s.Play("tap", 0.09), SoundResult::Busy);
  // The first copy has ended: one voice is free again.
  EXPECT_EQ(s.Play("tap", 0.1), SoundResult::Played);
  // The next voice comes free at 0.102, when the copy started at 0.002 ends.
  EXPECT_EQ(s.Play("tap", 0.101), SoundResult::Busy);
  // Other sounds have voices of their own.
  EXPECT_EQ(s.Play("fanfare", 0.1), SoundResult::Played);
  EXPECT_EQ(s.Play("fanfare", 0.5), SoundResult::Busy);
  // Three taps, the later tap and one fanfare. Requests answered Busy leave no record.
  EXPECT_EQ(s.played().size(), 5u);
  EXPECT_EQ(s.played().front(), (PlayedSound{"tap", 0.0}));
  EXPECT_EQ(s.played().back(), (PlayedSound{"fanfare", 0.1}));
}

TEST(RecordingSound, NothingSoundsOrIsRecordedWhileEffectsAreOff) {
  RecordingSound s = Service();
  HeardOutput out;
  s.SetOutput(&out);
  s.SetEffectsEnabled(false);
  EXPECT_EQ(s.Play("tap", 0), SoundResult::Off);
  // An unknown name is reported even with effects off, so the name is checked before the switch.
  EXPECT_EQ(s.Play("nothing", 0), SoundResult::Unknown);
  EXPECT_TRUE(s.played().empty());
  EXPECT_TRUE(out.effects.empty());
  s.SetEffectsEnabled(true);
  EXPECT_EQ(s.Play("tap", 0.01), SoundResult::Played);
  EXPECT_EQ(out.effects, std::vector<std::string>{"tap"});
}

TEST(RecordingSound, ANewSceneClockFreesTheVoicesOfTheLastOne) {
  RecordingSound s = Service();
  // By its own clock this copy would sound until 51.
  ASSERT_EQ(s.Play("fanfare", 50), SoundResult::Played);
  // The clock went back (a new scene): the old voice is no longer counted.
  EXPECT_EQ(s.Play("fanfare", 0.2), SoundResult::Played);
  // Busy because of the copy started at 0.2, which shows that the new clock's voices are counted
  // as usual.
  EXPECT_EQ(s.Play("fanfare", 0.3), SoundResult::Busy);
  s.ForgetVoices();
  EXPECT_EQ(s.Play("fanfare", 0.3), SoundResult::Played);
}

TEST(RecordingSound, TheRecordKeepsTheLatestEffectsAndCountsThemAll) {
  // With a length of zero each tick is over before the next one starts, so its single voice does
  // not turn requests away.
  RecordingSound s({{"tick", 0.0, 1}}, {});
  const size_t n = RecordingSound::kKeep + 5;
  for (size_t i = 0; i < n; ++i) s.Play("tick", static_cast<double>(i));
  EXPECT_EQ(s.playedCount(), n);
  EXPECT_EQ(s.played().size(), RecordingSound::kKeep);
  // Five more than the record holds were played, so the ones stamped 0 to 4 have dropped out.
  EXPECT_EQ(s.played().front().time, 5.0);
}

TEST(RecordingSound, TheOutputHearsTheTrackOnlyWhileMusicIsOn) {
  RecordingSound s = Service();
  HeardOutput out;
  s.SetOutput(&out);
  EXPECT_EQ(s.PlayMusic("sea"), SoundResult::Played);
  EXPECT_EQ(s.PlayMusic("sea"), SoundResult::Played);  // already playing: not started again
  EXPECT_EQ(s.PlayMusic("shanty"), SoundResult::Unknown);
  EXPECT_EQ(s.music(), "sea");
  s.SetMusicEnabled(false);
  EXPECT_EQ(s.music(), "");
  // The request is turned down but remembered: "storm" replaces "sea" as the track to play once
  // music is back on.
  EXPECT_EQ(s.PlayMusic("storm"), SoundResult::Off);
  s.SetMusicEnabled(true);
  EXPECT_EQ(s.music(), "storm");
  s.StopMusic();
  // One entry for attaching the output, "sea" once despite two requests, one for switching off,
  // "storm" on switching back on, and one for the stop. The unknown track leaves no trace.
  EXPECT_EQ(out.music, (std::vector<std::string>{"", "sea", "", "storm", ""}));
  // Music and effects have switches of their own.
  s.SetEffectsEnabled(false);
  EXPECT_TRUE(s.musicEnabled());
}

TEST(RecordingSound, TheSceneStampsEachEffectWithItsTimeAndNamesUnknownOnes) {
  MemoryPreferences prefs;
  FakeClock clock(*ParseTimestamp("03/07/2026 12:00:00"));
  Random random(1);
  RecordingSound s = Service();
  Services services{&prefs, &clock, &random};
  {
    Scene bare(services);
    EXPECT_EQ(PlaySound(bare, "tap"), SoundResult::Off);  // no service: silence
  }
  services.sound = &s;
  Scene scene(services);
  scene.Step(0.25);
  EXPECT_EQ(PlaySound(scene, "tap"), SoundResult::Played);
  // Compared with the scene's own time, so the test does not depend on how Step treats a delta of
  // 0.25.
  EXPECT_EQ(s.played().back(), (PlayedSound{"tap", scene.time()}));
  EXPECT_EQ(PlaySound(scene, "tapp"), SoundResult::Unknown);
  ASSERT_FALSE(scene.logLines().empty());
  EXPECT_EQ(scene.logLines().back(), "no sound named \"tapp\"");
}

// Zero crossings a second over a stretch of samples: the pitch of a plain wave.
double Pitch(const std::vector<int16_t>& s, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  // A plain wave crosses zero twice per cycle: 100 crossings in 0.1 seconds give 500 Hz.
  return crossings / 2.0 / (static_cast<double>(to - from) / kSoundRate);
}

// Loudest sample in the half-open range from..to, or 0 if the range is empty. The caller must keep
// the end within the samples.
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

TEST(SoundSynth, ASoundLastsItsEnvelopeAndStartsAndEndsInSilence) {
  SoundDescription d{.wave = Waveform::Square, .attack = 0.02f, .sustain = 0.1f, .decay = 0.08f, .volume = 0.5f};
  const std::vector<int16_t> s = Render(d);
  EXPECT_FLOAT_EQ(DurationOf(d), 0.2f);
  EXPECT_EQ(s.size(), static_cast<size_t>(std::ceil(0.2 * kSoundRate)));
  EXPECT_LT(std::abs(s.front()), 100);
  EXPECT_LT(std::abs(s.back()), 300);
  // Held at its volume.
  EXPECT_NEAR(Peak(s, kSoundRate * 3 / 100, kSoundRate / 10), 0.5 * 32767, 2);
}

TEST(SoundSynth, PitchSlidesAndStepsAsDescribed) {
  const std::vector<int16_t> slide =
      Render({.wave = Waveform::Sine, .sustain = 0.5f, .decay = 0.0f, .frequency = 400, .endFrequency = 1600});
  // Two octaves over half a second: one octave up at its middle.
  EXPECT_NEAR(Pitch(slide, 0, kSoundRate / 20), 430, 40);
  // The slide is even in octaves, not in hertz: halfway from 400 to 1600 is 800, where a linear
  // slide would be at 1000.
  EXPECT_NEAR(Pitch(slide, kSoundRate / 4 - kSoundRate / 40, kSoundRate / 4 + kSoundRate / 40), 800, 60);
  const std::vector<int16_t> steps = Render(
      {.wave = Waveform::Sine, .sustain = 0.4f, .decay = 0.0f, .frequency = 500, .steps = {1, 2}, .stepSeconds = 0.2f});
  // The windows stay 0.05 seconds clear of the change at 0.2, so each one measures a single step.
  EXPECT_NEAR(Pitch(steps, kSoundRate / 20, kSoundRate * 3 / 20), 500, 25);
  EXPECT_NEAR(Pitch(steps, kSoundRate / 4, kSoundRate * 7 / 20), 1000, 40);
}

TEST(SoundSynth, NoiseIsTheSameOnEveryRender) {
  const SoundDescription d{.wave = Waveform::Noise, .sustain = 0.1f, .frequency = 2000};
  const std::vector<int16_t> a = Render(d);
  EXPECT_EQ(a, Render(d));
  // Two silent renders would also be equal, so the noise has to be audible as well.
  EXPECT_GT(Peak(a, 0, a.size()), 3000);
}

TEST(SoundSynth, NotesAreNamedAsOnAStave) {
  struct Case {
    const char* note;
    float hz;
  } cases[] = {{"A4", 440.0f}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"A0", 27.5f}, {"C8", 4186.0f}};
  // One percent is far less than a semitone (about six percent), so being off by a single note
  // fails.
  for (const Case& c : cases) EXPECT_NEAR(NoteFrequency(c.note), c.hz, 0.01f * c.hz) << c.note;
  // Among the rejected names are a lower-case letter, notes without an octave and an octave of two
  // digits.
  for (const char* bad : {"", "H4", "A", "a4", "C#", "Cb", "C9", "C44", "-"}) {
    EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;
  }
}

TEST(SoundSynth, AMusicLoopLastsItsLongestVoiceAndClosesWithoutAJump) {
  MusicDescription m{.stepSeconds = 0.25f,
                     .voices = {{.wave = Waveform::Triangle, .volume = 0.3f, .notes = "A3 - | . C4"},
                                {.wave = Waveform::Square, .volume = 0.1f, .notes = "E4 -"}},
                     .surf = 0.2f,
                     .surfSeconds = 0.5f};
  // The bar line takes no time: the first voice has four steps of 0.25 seconds, and the second
  // repeats its two steps to fill them.
  EXPECT_FLOAT_EQ(DurationOf(m), 1.0f);
  const std::vector<int16_t> s = Render(m);
  ASSERT_EQ(s.size(), static_cast<size_t>(kSoundRate));
  // Every note fades in and out, and the sea's swell is at its lowest where the loop closes.
  EXPECT_LT(std::abs(s.front()), 500);
  EXPECT_LT(std::abs(s.back()), 500);
  // The rest: only the second voice (repeating) and the sea are heard.
  EXPECT_LT(Peak(s, kSoundRate / 2 + 500, kSoundRate * 3 / 4 - 500), Peak(s, 500, kSoundRate / 4 - 500));
  // The bad name comes second, so a check of only the first note would miss it.
  m.voices[1].notes = "E4 X4";
  EXPECT_THROW(Render(m), std::invalid_argument);
}

}  // namespace
}  // namespace cove
