// The lock overlay of an island page: its caption, the island controls it
// hides, and its removal once the player's level opens the island.
#include "world/game_level_fade_manager.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "ui/text_manager.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class GameLevelFadeTest : public testing::SceneFixture {
 protected:
  // Must run before MakeOverlay, which hands the controls and the caption made here to the
  // overlay. The level is saved first, so the island starts from it.
  void Begin(int level) {
    testing::SaveGameAt(prefs, level);
    bus = &scene->CreateObject("bus").AddComponent<EventManager>();
    for (auto** o : {&wheel, &bonuses, &screenUI, &progress}) *o = &scene->CreateObject("control");
    GameObject& caption = scene->CreateObject("caption");
    label = &caption.AddComponent<Text>();
    text = &caption.AddComponent<TextManager>();
  }
  // The overlay, with a button somewhere below it, after its first frame.
  GameLevelFadeManager& MakeOverlay(int level, int comingSoon = 10000) {
    scene->Instantiate(
        [&](GameObject& o) {
          fade = &o.AddComponent<GameLevelFadeManager>();
          fade->level = level;
          fade->comingSoon = comingSoon;
          fade->wheel = wheel;
          fade->bonuses = bonuses;
          fade->screenUI = screenUI;
          fade->progress = progress;
          fade->text = text;
          button = &o.CreateChild("frame").CreateChild("open").AddComponent<Button>();
        },
        "overlay");
    // Taken before the frames run: an overlay at or below the player's level removes itself in the
    // first one, and fade must not be followed after that.
    overlay = &fade->gameObject();
    Frame();
    Frame();  // the caption's label follows a frame later
    return *fade;
  }
  bool ControlsShown() const {
    return wheel->activeSelf() && bonuses->activeSelf() && screenUI->activeSelf() && progress->activeSelf();
  }
  // Not the opposite of ControlsShown(): both ask for all four controls to agree, so a mix makes
  // both false.
  bool ControlsHidden() const {
    return !wheel->activeSelf() && !bonuses->activeSelf() && !screenUI->activeSelf() && !progress->activeSelf();
  }

  EventManager* bus = nullptr;
  GameObject *wheel = nullptr, *bonuses = nullptr, *screenUI = nullptr, *progress = nullptr;
  Text* label = nullptr;
  TextManager* text = nullptr;
  GameLevelFadeManager* fade = nullptr;
  Button* button = nullptr;
  // Turns false once the overlay is destroyed, which the plain pointers fade and button cannot
  // show.
  Ref<GameObject> overlay;
};

TEST_F(GameLevelFadeTest, CaptionNamesTheLevelOrSaysComingSoon) {
  struct Case {
    int level;
    const char* prefix;
    const char* text;
    const char* shown;
  } cases[] = {
      {10, "Level ", "10", "Level 10"},
      {10000, "Level ", "10000", "Level 10000"},
      {10001, "", "COMING SOON", "COMING SOON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewScene();
    prefs.DeleteAll();
    Begin(1);
    MakeOverlay(c.level);
    EXPECT_EQ(text->prefix, c.prefix);
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(label->text, c.shown);
  }
}

TEST_F(GameLevelFadeTest, LockedIslandHidesItsControlsAndDisablesTheButton) {
  Begin(4);
  MakeOverlay(5);
  EXPECT_TRUE(ControlsHidden());
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(fade->btn(), button);
  EXPECT_TRUE(overlay);
  // The overlay waits for level-ups while it is locked. This one listener is what opens it later.
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 1u);
  // Asking to open early changes nothing.
  fade->Unlock();
  Frame();
  EXPECT_TRUE(overlay);
  EXPECT_TRUE(ControlsHidden());
}

TEST_F(GameLevelFadeTest, LevelUpToTheIslandsLevelOpensItOnce) {
  Begin(3);
  MakeOverlay(5);
  Island::Instance(*scene).LevelUp();  // 4
  Frame();
  EXPECT_TRUE(overlay);
  EXPECT_TRUE(ControlsHidden());
  Island::Instance(*scene).LevelUp();  // 5
  // Checked without a frame in between: the controls come back within the level-up event, while
  // the overlay is gone after the next frame.
  EXPECT_TRUE(ControlsShown());
  Frame();
  EXPECT_FALSE(overlay) << "the overlay removes itself";
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);
  // Later level-ups do not touch the controls again.
  wheel->SetActive(false);
  // Level 6 is past the island's 5. A listener still attached would show the wheel again.
  Island::Instance(*scene).LevelUp();
  EXPECT_FALSE(wheel->activeSelf());
}

TEST_F(GameLevelFadeTest, OverlayAtOrBelowThePlayersLevelOpensOnItsFirstFrame) {
  // 7 equals the player's level and 2 lies below it; both count as open.
  for (int level : {7, 2}) {
    SCOPED_TRACE(level);
    NewScene();
    prefs.DeleteAll();
    Begin(7);
    MakeOverlay(level);
    EXPECT_FALSE(overlay);
    EXPECT_TRUE(ControlsShown());
    EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u) << "nothing left waiting for a level-up";
  }
}

TEST_F(GameLevelFadeTest, UnlockIsNotRememberedAcrossStarts) {
  Begin(4);
  MakeOverlay(5);
  Island::Instance(*scene).LevelUp();
  Frame();
  ASSERT_FALSE(overlay);
  // A new run at level 4 locks again (the store kept level 5, so go back).
  NewScene();
  // Whether the island opens is decided from the level at each start, so going back to 4 is enough
  // to lock it again.
  prefs.SetInt("Level", 4);
  Begin(4);
  MakeOverlay(5);
  EXPECT_TRUE(overlay);
  EXPECT_TRUE(ControlsHidden());
}

}  // namespace
}  // namespace cove
