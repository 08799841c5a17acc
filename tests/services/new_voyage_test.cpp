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
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Passes everything on, but has no room for a copy of the save.
class NoRoomForACopy final : public Preferences {
 public:
  explicit NoRoomForACopy(Preferences& inner) : inner_(inner) {}
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int32_t value) override { inner_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { inner_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void Transaction(const std::function<void()>& body) override { inner_.Transaction(body); }
  std::vector<PrefEntry> Entries() const override { return inner_.Entries(); }
  std::string KeepCopyAside() override { throw std::runtime_error("the disk is full"); }
  std::string SaveFailure() const override { return inner_.SaveFailure(); }

 private:
  Preferences& inner_;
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
