// The haptics switch: its stored choice, the button colours, the feedback of
// a toggle and the by-name patterns, with and without a haptics service.
#include "services/tap_tic_game.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/haptics.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using Played = std::vector<std::string>;

// Plays the haptics switch against a recording service and checks three things that must agree:
// the stored "TapTic" value, the service's enabled flag and the image colours. A test usually sets
// the store, opens a scene with WithService, then lets Button build the component and run the
// first frame, which applies the stored choice. The store and the recording service outlive each
// scene, so a restart is just another WithService call. That call leaves the image pointers stale
// until Button runs again.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
// Neither the on nor the off colour, so an image the component never painted matches no
// expectation.
constexpr Color kUnset{0.5f, 0.5f, 0.5f, 1};

class TapTic : public testing::SceneFixture {
 protected:
  TapTic() {
    // Without the current save version the store would be wiped on loading, and the "TapTic" value
    // a test puts there would go with it.
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    // The base fixture has already made a scene without haptics; this one takes its place.
    WithService(&haptics);
  }
  // The scene goes before the service it points at.
  ~TapTic() override { scene.reset(); }

  // A fresh scene over the same store, served by `h` (null: no haptics at all).
  void WithService(Haptics* h) {
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, h});
    // The fault handler is set per scene, so each replacement has to be watched anew.
    faults.Watch(*scene);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // The settings button with its two images (the icon only when asked),
  // after its first frame.
  TapTicGame& Button(bool withIcon = true) {
    GameObject& o = scene->CreateObject("taptic");
    background = &o.AddComponent<Image>();
    background->color = kUnset;
    icon = nullptr;
    if (withIcon) {
      icon = &o.CreateChild("icon").AddComponent<Image>();
      icon->color = kUnset;
    }
    auto& t = o.AddComponent<TapTicGame>();
    t.tapticBackground = background;
    t.tapticIcon = icon;
    // The images and their colours are in place before this frame, which paints them for the first
    // time.
    Frame();
    return t;
  }

  // Members of this class are destroyed before those of the base, which holds the scene; hence the
  // explicit reset in the destructor. The enabled flag and the list of played patterns carry over
  // from one scene to the next.
  RecordingHaptics haptics;
  Image* background = nullptr;
  Image* icon = nullptr;
};

TEST_F(TapTic, FreshGameStoresOnAndShowsTheOnColours) {
  haptics.SetEnabled(false);  // the service's own default is overridden at the first frame
  TapTicGame& t = Button();
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 1);
  EXPECT_TRUE(haptics.enabled());
  EXPECT_TRUE(t.IsOn());
  EXPECT_EQ(background->color, kGreen);
  EXPECT_EQ(icon->color, kGreen);
  // Applying the choice at start gives no pulse; only a toggle does.
  EXPECT_EQ(haptics.played(), Played{});
}

TEST_F(TapTic, StoredChoiceIsAppliedAtTheFirstFrameOnly) {
  prefs.SetInt("TapTic", 0);
  WithService(&haptics);
  GameObject& o = scene->CreateObject("taptic");
  o.AddComponent<TapTicGame>();
  // Until its first frame the service keeps its own default.
  EXPECT_TRUE(haptics.enabled());
  Frame();
  EXPECT_FALSE(haptics.enabled());
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 0);
}

TEST_F(TapTic, AnyNonZeroStoredValueMeansOn) {
  prefs.SetInt("TapTic", 7);
  WithService(&haptics);
  // Switched off first, so that finding it on proves the stored 7 was applied.
  haptics.SetEnabled(false);
  Button();
  EXPECT_TRUE(haptics.enabled());
  EXPECT_EQ(background->color, kGreen);
}

TEST_F(TapTic, ToggleOffIsSilentAndOnAgainGivesASelectionPulse) {
  TapTicGame& t = Button();
  t.Toggle();
  EXPECT_FALSE(haptics.enabled());
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 0);
  EXPECT_EQ(background->color, kRed);
  EXPECT_EQ(icon->color, kRed);
  EXPECT_EQ(haptics.played(), Played{});

  t.Toggle();
  EXPECT_TRUE(haptics.enabled());
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 1);
  EXPECT_EQ(background->color, kGreen);
  EXPECT_EQ(icon->color, kGreen);
  // The list is cumulative, so this single entry also shows that switching off added nothing.
  EXPECT_EQ(haptics.played(), Played{"selection"});
}

TEST_F(TapTic, ChoiceSurvivesARestart) {
  Button().Toggle();
  WithService(&haptics);
  // The service object still holds the "off" of the toggle. Turning it on by hand leaves the store
  // as the only source of the "off" expected below.
  haptics.SetEnabled(true);
  Button();
  EXPECT_FALSE(haptics.enabled());
  EXPECT_EQ(background->color, kRed);
}

TEST_F(TapTic, SceneColoursReplaceTheDefaults) {
  GameObject& o = scene->CreateObject("taptic");
  auto& bg = o.AddComponent<Image>();
  auto& ic = o.AddComponent<Image>();
  auto& t = o.AddComponent<TapTicGame>();
  t.tapticBackground = &bg;
  t.tapticIcon = &ic;
  // Assigned before the first frame, as that frame already paints with the "on" pair.
  t.backgroundOn = Color::White();
  t.backgroundOff = Color::Black();
  t.iconOn = Color{0, 0, 1, 1};
  t.iconOff = Color::Clear();
  Frame();
  EXPECT_EQ(bg.color, Color::White());
  EXPECT_EQ(ic.color, (Color{0, 0, 1, 1}));
  t.Toggle();
  EXPECT_EQ(bg.color, Color::Black());
  EXPECT_EQ(ic.color, Color::Clear());
}

TEST_F(TapTic, MissingImagesStillToggle) {
  TapTicGame& t = Button(/*withIcon=*/false);
  EXPECT_EQ(background->color, kGreen);
  t.Toggle();
  EXPECT_EQ(background->color, kRed);
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 0);

  // Neither image: nothing to colour, still no fault.
  t.tapticBackground.reset();
  t.Toggle();
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 1);
  EXPECT_EQ(background->color, kRed);
}

TEST_F(TapTic, TriggerHapticPlaysOnlyTheNinePatternNames) {
  TapTicGame& t = Button();
  const Played names = {"heavy", "medium", "success", "failure", "selection",
                        "warning", "default", "light", "vibrate"};
  for (const std::string& n : names) t.TriggerHaptic(n);
  EXPECT_EQ(haptics.played(), names);

  // Near misses in case, spacing and length: a name has to match exactly, and anything else is
  // ignored without a fault.
  for (const char* other : {"Heavy", "HEAVY", "heavy ", " light", "", "strong", "selectio"}) {
    SCOPED_TRACE(other);
    t.TriggerHaptic(other);
  }
  EXPECT_EQ(haptics.played(), names);
}

TEST_F(TapTic, TriggerHapticIsSilentWhileOff) {
  TapTicGame& t = Button();
  t.Toggle();
  t.TriggerHaptic("heavy");
  EXPECT_EQ(haptics.played(), Played{});
}

TEST_F(TapTic, PatternNamesFollowTheFixedOrder) {
  const char* order[] = {"warning", "failure", "success", "light", "medium",
                         "heavy", "default", "vibrate", "selection"};
  // Pins each enum value to its name in both directions, 0 with "warning" up to 8 with
  // "selection", so reordering the enum or the names alone fails here.
  for (int32_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PatternName(static_cast<VibrationType>(i)), order[i]);
    EXPECT_EQ(ParseVibrationType(order[i]), static_cast<VibrationType>(i));
  }
}

TEST_F(TapTic, WithoutAServiceTheStoredChoiceStillToggles) {
  WithService(nullptr);
  TapTicGame& t = Button();
  // With no service to ask, the answer has to come from the switch's own state.
  EXPECT_TRUE(t.IsOn());
  t.Toggle();
  EXPECT_FALSE(t.IsOn());
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 0);
  EXPECT_EQ(background->color, kRed);
  t.TriggerHaptic("light");  // nothing to play on, and no fault
  // Switching on normally gives a selection pulse; here that must pass quietly too.
  t.Toggle();
  EXPECT_EQ(prefs.GetInt("TapTic", -1), 1);
}

}  // namespace
}  // namespace cove
