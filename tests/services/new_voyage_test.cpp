// A new voyage whose store cannot keep a copy of the save wipes nothing: the
// player stays where they were, told so in the log.
#include "services/new_voyage.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/memory_preferences.h"
#include "support/forwarding_preferences.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Passes everything on, but has no room for a copy of the save.
class NoRoomForACopy final : public testing::ForwardingPreferences {
 public:
  using ForwardingPreferences::ForwardingPreferences;
  std::string KeepCopyAside() override { throw std::runtime_error("the disk is full"); }
};

class NewVoyageStore : public testing::SceneFixture {};

TEST_F(NewVoyageStore, NoCopyNoWipe) {
  testing::SaveGameAt(prefs, 120);
  NoRoomForACopy store(prefs);
  scene.reset();
  scene = std::make_unique<Scene>(Services{&store, &clock, &random, nullptr});
  scene->SetLogSink(nullptr);
  scene->CreateObject("bus").AddComponent<EventManager>();
  GameObject& o = scene->CreateObject("voyage");
  auto& voyage = o.AddComponent<NewVoyage>();
  voyage.offer = &o.CreateChild("offer");
  voyage.confirm = &o.CreateChild("confirm");
  Frame();
  ASSERT_TRUE(voyage.offer->activeSelf());
  voyage.Ask();
  ASSERT_TRUE(voyage.confirm->activeSelf());

  voyage.Confirm();
  EXPECT_FALSE(scene->restartRequested());
  EXPECT_EQ(prefs.GetInt("Level", 0), 120);
  EXPECT_FALSE(prefs.HasKey("Renown"));
  EXPECT_FALSE(voyage.confirm->activeSelf());
  bool told = false;
  for (const std::string& line : scene->logLines()) told = told || line.find("did not start") != std::string::npos;
  EXPECT_TRUE(told);
  scene.reset();  // before the store it points at
}

}  // namespace
}  // namespace cove
