// The game's sounds as generated: each effect heard, short and distinct by
// name; the sea music a loop that stays below the effects.
#include "core/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace cove {
namespace {

// Renders the generated sounds to 16-bit samples and checks them by loudness, length and name
// lookup. Peak reduces a rendering to its largest absolute sample, which is the common measure for
// both tests: effects must lie between a floor and full scale, and the music must peak below each
// effect.
int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  // Widening to int first lets -32768 become 32768, which has no 16-bit form and still fails the
  // clipping check.
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(GameSounds, EveryEffectIsHeardBrieflyAndHasANameOfItsOwn) {
  std::set<std::string> names;
  for (const NamedSound& e : GameSounds::Effects()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second) << "named twice";
    EXPECT_EQ(GameSounds::Find(e.name), &e.sound);
    EXPECT_GE(e.sound.voices, 1);
    const float seconds = DurationOf(e.sound);
    EXPECT_GT(seconds, 0.0f);
    EXPECT_LE(seconds, 1.5f) << "an effect, not a tune";
    const std::vector<int16_t> samples = Render(e.sound);
    EXPECT_GT(Peak(samples), 0.2 * 32767) << "too quiet to be heard over the music";
    EXPECT_LT(Peak(samples), 32767) << "clipped";
  }
  EXPECT_EQ(GameSounds::Find("no such sound"), nullptr);
  // Every name the components ask for is there.
  for (const char* n : {GameSounds::kIslandTap, GameSounds::kCoinRushStart, GameSounds::kCoinRushEnd,
                        GameSounds::kCoinCaught, GameSounds::kBonusCollected, GameSounds::kShipBought,
                        GameSounds::kDetailBought, GameSounds::kUpgradeBought, GameSounds::kPurchaseRefused,
                        GameSounds::kLevelUp, GameSounds::kWindowOpen, GameSounds::kWindowClose,
                        GameSounds::kWheelSpin, GameSounds::kWheelTick, GameSounds::kWheelWin,
                        GameSounds::kDailyClaimed, GameSounds::kOfflineClaimed, GameSounds::kNewIsland,
                        GameSounds::kSwitch, GameSounds::kVoyageAsk, GameSounds::kNewVoyage}) {
    EXPECT_NE(GameSounds::Find(n), nullptr) << n;
  }
}

TEST(GameSounds, TheSeaMusicIsALoopQuieterThanEveryEffect) {
  const MusicDescription& m = GameSounds::SeaMusic();
  EXPECT_GE(DurationOf(m), 8.0f);
  const std::vector<int16_t> music = Render(m);
  // Stops here on an empty rendering, whose peak of 0 would pass as quieter than the effects.
  ASSERT_FALSE(music.empty());
  const int musicPeak = Peak(music);
  EXPECT_GT(musicPeak, 0.05 * 32767) << "silent";
  for (const NamedSound& e : GameSounds::Effects()) EXPECT_LT(musicPeak, Peak(Render(e.sound))) << e.name;
  // The voices fit the loop whole, so no voice restarts mid-phrase.
  const float loop = DurationOf(m);
  for (const MusicVoice& v : m.voices) {
    // Wrapping one voice alone, at the music's own step length, yields that voice's duration. In
    // an 8 second loop a 2 second voice leaves remainder 0, while a 3 second one leaves 2 and
    // fails.
    const float own = DurationOf(MusicDescription{.stepSeconds = m.stepSeconds, .voices = {v}});
    EXPECT_NEAR(std::fmod(loop, own), 0.0f, 1e-4f);
  }
}

// The loop is centred on silence (a pulse voice of uneven duty leans to one
// side) and leaves the loudest effect room above it, so their sum never
// reaches full scale.
TEST(GameSounds, TheSeaMusicIsCentredAndLeavesTheEffectsHeadroom) {
  const std::vector<int16_t> music = Render(GameSounds::SeaMusic());
  ASSERT_FALSE(music.empty());
  double sum = 0;
  for (int16_t v : music) sum += v;
  const double offset = sum / static_cast<double>(music.size()) / 32767.0;
  EXPECT_LT(std::abs(offset), 0.002) << "a DC offset of " << offset;
  int loudest = 0;
  for (const NamedSound& e : GameSounds::Effects()) loudest = std::max(loudest, Peak(Render(e.sound)));
  EXPECT_LT(Peak(music) + loudest, 32767) << "music " << Peak(music) << " and an effect " << loudest;
}

}  // namespace
}  // namespace cove
