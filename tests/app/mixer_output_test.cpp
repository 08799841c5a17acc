// The window's speakers on SDL's silent audio driver: effects take channels
// of their own, the music loops on its channel, unknown names are ignored,
// and the sound service's switches reach the speakers.
#include "app/mixer_output.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sound_synth.h"

namespace cove {
namespace {

class Speakers : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<int16_t> tone = Render(SoundDescription{.sustain = 2.0f});
    std::string why;
    out = MixerOutput::Open({{"tone", tone}}, {{"sea", tone}}, &why, "dummy");
    if (!out) GTEST_SKIP() << "no audio driver: " << why;
  }
  std::unique_ptr<MixerOutput> out;
};

TEST_F(Speakers, EffectsAndMusicPlayOnChannelsOfTheirOwn) {
  out->Effect("tone");
  out->Effect("tone");
  out->Effect("no such effect");
  EXPECT_EQ(out->effectsPlaying(), 2);
  out->Music("sea");
  EXPECT_EQ(out->musicPlaying(), "sea");
  EXPECT_EQ(out->effectsPlaying(), 2);
  out->Music("no such track");
  EXPECT_EQ(out->musicPlaying(), "");
}

TEST_F(Speakers, TheServiceSwitchesTheMusicOffAndOn) {
  RecordingSound sound({{"tone", 2.0, 1}}, {"sea"});
  sound.SetOutput(out.get());
  sound.PlayMusic("sea");
  EXPECT_EQ(out->musicPlaying(), "sea");
  sound.SetMusicEnabled(false);
  EXPECT_EQ(out->musicPlaying(), "");
  sound.SetEffectsEnabled(false);
  sound.Play("tone", 0);
  EXPECT_EQ(out->effectsPlaying(), 0);
  sound.SetMusicEnabled(true);
  EXPECT_EQ(out->musicPlaying(), "sea");
  sound.SetOutput(nullptr);
}

}  // namespace
}  // namespace cove
