// Pictures by level: the nearest listed level at start, switching only at a
// listed level-up, and tables that cannot be used.
#include "world/level_sprite_controller.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Checks which picture an image shows for the player's level, at start and after level-ups. Make
// saves the level, builds the bus and an image with its table, and runs the first frame, where the
// starting picture is chosen; LevelUpTo then raises the level through Island so that the
// controller hears about it. The image starts as "unset", a name in no table, so an untouched
// picture can be told apart.
class LevelSprites : public testing::SceneFixture {
 protected:
  Image& Make(int32_t level, std::vector<int32_t> levels, std::vector<std::string> sprites) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& o = scene->CreateObject("picture");
    Image& image = o.AddComponent<Image>();
    image.sprite = "unset";
    auto& c = o.AddComponent<LevelSpriteController>();
    c.levels = std::move(levels);
    c.sprites = std::move(sprites);
    Frame();
    return image;
  }
  // Climbs one level at a time, so listed levels on the way are not skipped; a target at or below
  // the current level does nothing.
  void LevelUpTo(int32_t level) {
    Island& island = Island::Instance(*scene);
    while (island.Level() < level) island.LevelUp();
  }
};

TEST_F(LevelSprites, FirstFrameTakesTheNearestListedLevelBelow) {
  // A listed level counts from itself on: 9 is still "low", 10 is "mid", 34 stays "mid" and 35
  // turns "high".
  struct Case {
    int32_t level;
    const char* sprite;
  } cases[] = {{1, "low"}, {9, "low"}, {10, "mid"}, {20, "mid"}, {34, "mid"}, {35, "high"}, {500, "high"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewScene();
    prefs.DeleteAll();
    EXPECT_EQ(Make(c.level, {1, 10, 35}, {"low", "mid", "high"}).sprite, c.sprite);
  }
}

TEST_F(LevelSprites, NoListedLevelBelowLeavesThePicture) {
  EXPECT_EQ(Make(3, {5, 10}, {"a", "b"}).sprite, "unset");
}

TEST_F(LevelSprites, SwitchesOnlyAtAListedLevel) {
  Image& image = Make(20, {1, 10, 35}, {"low", "mid", "high"});
  LevelUpTo(21);
  EXPECT_EQ(image.sprite, "mid");
  // A marker: any write between levels 22 and 34, even of the same "mid", would replace it.
  image.sprite = "changed elsewhere";
  LevelUpTo(34);
  EXPECT_EQ(image.sprite, "changed elsewhere");
  LevelUpTo(35);
  EXPECT_EQ(image.sprite, "high");

  // Still listening while hidden.
  image.gameObject().SetActive(false);
  image.sprite = "x";
  prefs.DeleteAll();
  NewScene();
  Image& again = Make(34, {1, 10, 35}, {"low", "mid", "high"});
  // Hidden only after Make has run the first frame, so the start has already happened.
  again.gameObject().SetActive(false);
  LevelUpTo(35);
  EXPECT_EQ(again.sprite, "high");
}

TEST_F(LevelSprites, UnusableTableNeverChangesThePicture) {
  // Levels and pictures pair up by index. In the first case level 10 would have a partner, "b",
  // but the unequal lengths rule out the whole table.
  struct Case {
    const char* name;
    std::vector<int32_t> levels;
    std::vector<std::string> sprites;
  } cases[] = {{"more levels", {1, 10, 35}, {"a", "b"}},
               {"more pictures", {1}, {"a", "b"}},
               {"empty", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    prefs.DeleteAll();
    Image& image = Make(10, c.levels, c.sprites);
    EXPECT_EQ(image.sprite, "unset");
    LevelUpTo(35);
    EXPECT_EQ(image.sprite, "unset");
  }
}

}  // namespace
}  // namespace cove
