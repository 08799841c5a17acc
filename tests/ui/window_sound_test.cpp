// A window's open and close sounds: heard once it stays shown, never for a
// window shown and put away while it decides, silent where none is named.
#include "ui/window_sound.h"

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/recording_sound.h"
#include "engine/routine.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class WindowSounds : public testing::SceneFixture {
 protected:
  WindowSounds() {
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, nullptr, nullptr, nullptr, nullptr, &sound});
    faults.Watch(*scene);
    window = &scene->CreateObject("window");
    window->AddComponent<WindowSound>();
    window->SetActive(false);
    Frame();
  }
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const PlayedSound& p : sound.played()) out.push_back(p.name);
    return out;
  }

  RecordingSound sound{{{"window_open", 0.1, 1}, {"window_close", 0.1, 1}, {"horn", 1, 1}}, {}};
  GameObject* window = nullptr;
};

TEST_F(WindowSounds, AWindowIsHeardOpeningTheFrameAfterItShowsAndClosingWhenHidden) {
  window->SetActive(true);
  EXPECT_TRUE(Heard().empty());
  Frame();
  Frame();
  EXPECT_EQ(Heard(), std::vector<std::string>{"window_open"});
  window->SetActive(false);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"window_open", "window_close"}));
}

// Hides its window at the next physics step, as a window that finds it has
// nothing to show does.
class Declines : public Component {
 public:
  COVE_COMPONENT(Declines)
  void OnEnable() override { StartRoutine(Decline()); }
  Routine Decline() {
    co_await NextFixedStep();
    gameObject().SetActive(false);
  }
};

// Shows a window on its first frame, as the start of the game brings up the
// offline reward's.
class Opener : public Component {
 public:
  COVE_COMPONENT(Opener)
  GameObject* window = nullptr;
  void Start() override { window->SetActive(true); }
};

TEST_F(WindowSounds, AWindowPutAwayBeforeItWasHeardIsSilent) {
  // Shown and hidden within one frame.
  window->SetActive(true);
  window->SetActive(false);
  Frame();
  // Shown in the middle of a frame and put away by the next one's physics step.
  window->AddComponent<Declines>();
  scene->CreateObject("opener").AddComponent<Opener>().window = window;
  Frame(0.01);
  ASSERT_TRUE(window->activeSelf());
  Frame(0.03);
  EXPECT_FALSE(window->activeSelf());
  Frame();
  EXPECT_TRUE(Heard().empty());
}

TEST_F(WindowSounds, EachWindowNamesItsOwnSoundsOrNone) {
  WindowSound& w = *window->GetComponent<WindowSound>();
  w.open = "horn";
  w.close = "";
  window->SetActive(true);
  Frame();
  Frame();
  window->SetActive(false);
  Frame();
  EXPECT_EQ(Heard(), std::vector<std::string>{"horn"});
}

}  // namespace
}  // namespace cove
