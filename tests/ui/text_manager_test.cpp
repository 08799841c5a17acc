// The composed label: written on the first frame, rewritten only on change.
#include "ui/text_manager.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class TextManagerTest : public testing::SceneFixture {
 protected:
  GameObject& object = scene->CreateObject("label");
  Text& label = object.AddComponent<Text>();
  TextManager& tm = object.AddComponent<TextManager>();
};

TEST_F(TextManagerTest, WritesThePartsJoinedOnTheFirstFrame) {
  tm.prefix = "Level ";
  tm.text = "3/25";
  EXPECT_EQ(label.text, "");  // nothing before the first frame
  Frame();
  EXPECT_EQ(label.text, "Level 3/25");
  EXPECT_EQ(tm.content(), "Level 3/25");
}

TEST_F(TextManagerTest, RewritesOnTheNextFrameOnlyWhenAPartChanged) {
  tm.prefix = "Level ";
  tm.text = "3/25";
  Frame();
  // Someone else wrote the label meanwhile; equal parts must leave it alone.
  label.text = "untouched";
  tm.prefix = std::string("Level ");
  tm.text = std::string("3/25");
  tm.postfix = std::string();
  Frame();
  EXPECT_EQ(label.text, "untouched");

  tm.postfix = "!";
  EXPECT_EQ(label.text, "untouched");  // not before the frame
  Frame();
  EXPECT_EQ(label.text, "Level 3/25!");
  tm.prefix.clear();
  Frame();
  EXPECT_EQ(label.text, "3/25!");
}

TEST_F(TextManagerTest, WithoutALabelItStillKeepsItsContent) {
  auto& bare = scene->CreateObject("bare").AddComponent<TextManager>();
  bare.text = "12";
  bare.postfix = "s";
  Frame();
  EXPECT_EQ(bare.content(), "12s");
}

}  // namespace
}  // namespace cove
