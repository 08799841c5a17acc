// Save triggers and start-up activation.
#include "core/saver.h"

#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/event_manager.h"
#include "core/game_activator.h"
#include "core/island.h"
#include "engine/platform/sqlite_preferences.h"
#include "support/printers.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {


// Gives the trigger tests an EventManager and a Saver, then runs one frame, so both are in place
// before a test sends its first notification.
class SaveTriggers : public testing::SceneFixture {
 protected:
  SaveTriggers() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    scene->CreateObject("saver").AddComponent<Saver>();
    Frame();
  }
  Island& island() { return Island::Instance(*scene); }
};

TEST_F(SaveTriggers, EveryAppNotificationSaves) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> notify;
  } cases[] = {
      {"pause", [](Scene& s) { s.NotifyPause(true); }},
      {"resume", [](Scene& s) { s.NotifyPause(false); }},
      {"focus lost", [](Scene& s) { s.NotifyFocus(false); }},
      {"focus gained", [](Scene& s) { s.NotifyFocus(true); }},
      {"quit", [](Scene& s) { s.NotifyQuit(); }},
  };
  // Stays 1 in every round: it is the level the game holds, while the store is reset to 0 before
  // each notification. Reading 1 back shows that this very notification saved, not an earlier one.
  int level = 1;
  for (const Case& c : cases) {
    // Raise the level behind the store's back, so only a save can write it.
    prefs.SetInt("Level", 0);
    // No frame runs between the notification and the check, so the save has to be done when the
    // call returns.
    c.notify(*scene);
    EXPECT_EQ(prefs.GetInt("Level"), level) << c.name;
  }
}

TEST_F(SaveTriggers, ActivatorsShowTheirListsOnTheFirstFrameInOrder) {
  std::vector<std::string> woke;
  class Wake : public Component {
   public:
    COVE_COMPONENT(Wake)
    std::vector<std::string>* into = nullptr;
    void Awake() override { into->push_back(gameObject().name()); }
  };
  GameObject& world = scene->CreateObject("world");
  GameObject& ui = scene->CreateObject("ui");
  // Hidden before Wake is added, so that Awake waits for the activators; run inside AddComponent,
  // it would write through the still null `into`.
  world.SetActive(false);
  ui.SetActive(false);
  for (GameObject* o : {&world, &ui}) o->AddComponent<Wake>().into = &woke;
  auto& game = scene->CreateObject("activators").AddComponent<GameActivator>();
  game.children = {Ref<GameObject>(world)};
  auto& iface = scene->CreateObject("activators2").AddComponent<InterfaceActivator>();
  iface.children = {Ref<GameObject>(ui), Ref<GameObject>()};  // an empty slot is skipped
  EXPECT_TRUE(woke.empty());
  Frame();
  EXPECT_EQ(woke, (std::vector<std::string>{"world", "ui"}));
}

// A real kill: the child process earns money and dies by SIGKILL without any
// notification; the parent opens the same store and finds every coin.
TEST(KilledApp, KeepsEveryCoinEarned) {
  char tmpl[] = "/tmp/cove-kill-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::filesystem::path dir = tmpl;
  FakeClock clock(*DateTime::From(2026, 1, 1));
  Random random(1);

  // Forked before any store is open, so child and parent each open their own; a SQLite connection
  // must not be carried across a fork.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto prefs = SqlitePreferences::Open(dir);
    Scene scene(Services{prefs.get(), &clock, &random, nullptr});
    scene.SetLogSink(nullptr);
    scene.CreateObject("bus").AddComponent<EventManager>();
    scene.Step(0.016);
    // This scene has no Saver, so ChangeMoney itself has to reach the store. 25 times 4 makes the
    // 100 the parent expects.
    for (int i = 0; i < 25; ++i) Island::Instance(scene).ChangeMoney(BigDigit(4));
    raise(SIGKILL);
    // Reached only if raise fails; it keeps the child out of the parent's checks, and WIFSIGNALED
    // then fails the test.
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto prefs = SqlitePreferences::Open(dir);
  Scene scene(Services{prefs.get(), &clock, &random, nullptr});
  scene.SetLogSink(nullptr);
  scene.CreateObject("bus").AddComponent<EventManager>();
  EXPECT_EQ(Island::Instance(scene).Money(), BigDigit(100));
  prefs.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cove
