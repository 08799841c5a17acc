// The game's sounds. Pitches are notes of the tune's key where it matters
// (C5 = 523 Hz, G4 = 392 Hz); ratios of 1.26 and 1.5 step a major chord.
#include "core/game_sounds.h"

namespace cove {

namespace {

using W = Waveform;

std::vector<NamedSound> MakeEffects() {
  return {
      // A soft knock: taps come seven a second, so it is short and low.
      {GameSounds::kIslandTap,
       {.wave = W::Triangle, .sustain = 0.02f, .decay = 0.06f, .frequency = 660, .endFrequency = 440,
        .volume = 0.45f, .voices = 3}},
      // Up a bright arpeggio as the coins start pouring...
      {GameSounds::kCoinRushStart,
       {.wave = W::Square, .sustain = 0.36f, .decay = 0.2f, .frequency = 523,
        .steps = {1, 1.26f, 1.5f, 2, 2.52f, 3}, .stepSeconds = 0.06f, .duty = 0.25f, .volume = 0.3f}},
      // ...and down again when they stop.
      {GameSounds::kCoinRushEnd,
       {.wave = W::Triangle, .sustain = 0.28f, .decay = 0.15f, .frequency = 392, .steps = {2, 1.5f, 1.26f, 1},
        .stepSeconds = 0.07f, .volume = 0.45f}},
      // The classic coin: two notes, the second a fourth up.
      {GameSounds::kCoinCaught,
       {.wave = W::Square, .sustain = 0.1f, .decay = 0.25f, .punch = 0.3f, .frequency = 988, .steps = {1, 1.335f},
        .stepSeconds = 0.07f, .volume = 0.25f, .voices = 3}},
      {GameSounds::kBonusCollected,
       {.wave = W::Triangle, .sustain = 0.2f, .decay = 0.2f, .frequency = 784, .steps = {1, 1.26f, 1.5f, 2},
        .stepSeconds = 0.05f, .vibratoDepth = 0.02f, .vibratoHz = 12, .volume = 0.45f, .voices = 2}},
      // A ship is the biggest purchase: a full chord with a ring.
      {GameSounds::kShipBought,
       {.wave = W::Square, .sustain = 0.36f, .decay = 0.35f, .punch = 0.2f, .frequency = 392,
        .steps = {1, 1.26f, 1.5f, 2}, .stepSeconds = 0.09f, .volume = 0.3f}},
      {GameSounds::kDetailBought,
       {.wave = W::Square, .sustain = 0.12f, .decay = 0.12f, .frequency = 523, .endFrequency = 1046,
        .duty = 0.25f, .volume = 0.28f, .voices = 2}},
      {GameSounds::kUpgradeBought,
       {.wave = W::Triangle, .sustain = 0.14f, .decay = 0.14f, .frequency = 440, .endFrequency = 880,
        .steps = {1, 1.5f}, .stepSeconds = 0.08f, .volume = 0.45f, .voices = 2}},
      // A low buzz falling: no.
      {GameSounds::kPurchaseRefused,
       {.wave = W::Sawtooth, .sustain = 0.12f, .decay = 0.1f, .frequency = 160, .endFrequency = 110,
        .volume = 0.3f}},
      {GameSounds::kLevelUp,
       {.wave = W::Square, .sustain = 0.4f, .decay = 0.4f, .punch = 0.3f, .frequency = 523,
        .steps = {1, 1.26f, 1.5f, 2}, .stepSeconds = 0.1f, .vibratoDepth = 0.01f, .vibratoHz = 6,
        .volume = 0.3f}},
      // Windows swish up as they open and down as they close.
      {GameSounds::kWindowOpen,
       {.wave = W::Triangle, .attack = 0.01f, .sustain = 0.04f, .decay = 0.06f, .frequency = 300,
        .endFrequency = 700, .volume = 0.4f}},
      {GameSounds::kWindowClose,
       {.wave = W::Triangle, .attack = 0.01f, .sustain = 0.04f, .decay = 0.06f, .frequency = 700,
        .endFrequency = 300, .volume = 0.4f}},
      // The wheel's push: a rising rush of air.
      {GameSounds::kWheelSpin,
       {.wave = W::Noise, .attack = 0.05f, .sustain = 0.15f, .decay = 0.25f, .frequency = 1200,
        .endFrequency = 4000, .volume = 0.3f}},
      // A sector passing the arrow: a click, two may overlap when it turns fast.
      {GameSounds::kWheelTick,
       {.wave = W::Square, .sustain = 0.005f, .decay = 0.02f, .frequency = 1800, .volume = 0.3f, .voices = 2}},
      {GameSounds::kWheelWin,
       {.wave = W::Square, .sustain = 0.48f, .decay = 0.3f, .frequency = 659, .steps = {1, 1.19f, 1.5f, 2, 1.5f, 2},
        .stepSeconds = 0.08f, .duty = 0.25f, .volume = 0.3f}},
      {GameSounds::kDailyClaimed,
       {.wave = W::Triangle, .sustain = 0.32f, .decay = 0.3f, .frequency = 587, .steps = {1, 1.26f, 1.5f, 2},
        .stepSeconds = 0.08f, .vibratoDepth = 0.015f, .vibratoHz = 8, .volume = 0.45f}},
      // A shower of coins for what the island earned meanwhile.
      {GameSounds::kOfflineClaimed,
       {.wave = W::Square, .sustain = 0.3f, .decay = 0.3f, .frequency = 988, .steps = {1, 1.335f, 1, 1.335f, 1.5f},
        .stepSeconds = 0.06f, .volume = 0.25f}},
      // A horn call from the new island: root, fifth, octave.
      {GameSounds::kNewIsland,
       {.wave = W::Sawtooth, .attack = 0.03f, .sustain = 0.54f, .decay = 0.5f, .frequency = 294,
        .steps = {1, 1.5f, 2}, .stepSeconds = 0.18f, .vibratoDepth = 0.015f, .vibratoHz = 5, .volume = 0.3f}},
      {GameSounds::kSwitch,
       {.wave = W::Square, .sustain = 0.01f, .decay = 0.03f, .frequency = 1200, .volume = 0.25f}},
      // The ship's bell asks before all is left behind: two strikes of a low
      // bell, the second a fourth down, ringing on.
      {GameSounds::kVoyageAsk,
       {.wave = W::Sine, .sustain = 0.5f, .decay = 0.6f, .punch = 0.6f, .frequency = 698, .steps = {1, 0.75f},
        .stepSeconds = 0.25f, .vibratoDepth = 0.004f, .vibratoHz = 7, .volume = 0.28f}},
      // Sails set for a new voyage: the new island's horn, an octave climbed
      // to the tenth above, held longer.
      {GameSounds::kNewVoyage,
       {.wave = W::Sawtooth, .attack = 0.03f, .sustain = 0.8f, .decay = 0.6f, .punch = 0.2f, .frequency = 262,
        .steps = {1, 1.5f, 2, 2.52f, 3}, .stepSeconds = 0.16f, .vibratoDepth = 0.015f, .vibratoHz = 5,
        .volume = 0.3f}},
  };
}

// A lilting tune in D minor, six steps a bar, over a slow bass and the surf.
MusicDescription MakeSeaMusic() {
  return {
      .stepSeconds = 0.25f,
      .voices =
          {
              {.wave = W::Square, .volume = 0.06f, .duty = 0.25f, .release = 0.06f,
               .notes = "D4 - F4 A4 - F4 | G4 - E4 C4 - E4 | D4 - F4 A4 - C5 | D5 - - A4 - - | "
                        "C5 - A4 G4 - E4 | F4 - D4 E4 - C4 | D4 - F4 E4 - C4 | D4 - - . . ."},
              {.wave = W::Triangle, .volume = 0.13f, .release = 0.12f,
               .notes = "D3 - - A2 - - | C3 - - G2 - - | D3 - - A2 - - | D3 - - F3 - - | "
                        "C3 - - A2 - - | Bb2 - - C3 - - | D3 - - C3 - - | D3 - - A2 - -"},
          },
      .surf = 0.05f,
      .surfSeconds = 6.0f,
  };
}

}  // namespace

const std::vector<NamedSound>& GameSounds::Effects() {
  static const std::vector<NamedSound> effects = MakeEffects();
  return effects;
}

const SoundDescription* GameSounds::Find(const std::string& name) {
  for (const NamedSound& s : Effects()) {
    if (s.name == name) return &s.sound;
  }
  return nullptr;
}

const MusicDescription& GameSounds::SeaMusic() {
  static const MusicDescription music = MakeSeaMusic();
  return music;
}

}  // namespace cove
