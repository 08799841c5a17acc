// The level-up window queue: turns in order as each window closes, declining
// windows passed through at once, restarts, gone windows, and the onDone
// actions half a second after the series ends.
#include "ui/interface_ierarchy.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "ui/window_base.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// A queued window that keeps the contract: it applies or declines by its
// flag and writes what happened to a shared log.
class FakeWindow : public WindowBase {
 public:
  COVE_COMPONENT(FakeWindow)

  bool applies = true;
  std::vector<std::string>* log = nullptr;
  int opens = 0;
  EventArgs lastArgs;

  void Open(const EventArgs& args) override {
    ++opens;
    lastArgs = args;
    Write("open");
    if (!applies) {
      Close();
      return;
    }
    WindowBase::Open(args);
  }
  void Close() override {
    WindowBase::Close();
    Write("close");
    NextInQueue();
  }

 private:
  void Write(const char* what) {
    if (log) log->push_back(gameObject().name() + " " + what);
  }
};

class InterfaceIerarchyTest : public testing::SceneFixture {
 protected:
  InterfaceIerarchyTest() {
    prefs.SetInt("GlobalResetting", 3);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // The queue object with one child window per flag (true: it applies),
  // listed in that order; runs the queue's first frame.
  InterfaceIerarchy& MakeQueue(std::initializer_list<bool> applies) {
    GameObject& o = scene->CreateObject("windows");
    auto& q = o.AddComponent<InterfaceIerarchy>();
    for (bool a : applies) {
      GameObject& w = o.CreateChild("w" + std::to_string(wins.size()));
      auto& win = w.AddComponent<FakeWindow>();
      win.applies = a;
      win.log = &log;
      wins.push_back(&win);
      q.windows.push_back(&win);
    }
    Frame();
    return q;
  }
  // An action for onDone that counts its runs.
  std::function<void()> Counting(int& runs) {
    return [&runs] { ++runs; };
  }
  void LevelUp() { Island::Instance(*scene).LevelUp(); }

  std::vector<FakeWindow*> wins;
  std::vector<std::string> log;
};

TEST_F(InterfaceIerarchyTest, ShowsTheApplyingWindowsOneAfterAnotherAsEachCloses) {
  InterfaceIerarchy& q = MakeQueue({true, false, true});
  int runs = 0;
  q.onDone.push_back(Counting(runs));
  EXPECT_FALSE(q.Done());

  LevelUp();
  EXPECT_EQ(log, (std::vector<std::string>{"w0 open"}));
  EXPECT_TRUE(wins[0]->Opened());
  EXPECT_EQ(q.counter(), 0);
  EXPECT_FALSE(q.Done());
  Run(2.0);  // nothing moves on by itself
  EXPECT_EQ(q.counter(), 0);
  EXPECT_EQ(runs, 0);

  log.clear();
  wins[0]->Close();
  // The declining window is passed within the same call.
  EXPECT_EQ(log, (std::vector<std::string>{"w0 close", "w1 open", "w1 close", "w2 open"}));
  EXPECT_FALSE(wins[0]->Opened());
  EXPECT_FALSE(wins[1]->Opened());
  EXPECT_TRUE(wins[2]->Opened());
  EXPECT_EQ(q.counter(), 2);
  EXPECT_FALSE(q.Done());

  wins[2]->Close();
  EXPECT_TRUE(q.Done());
  EXPECT_EQ(q.counter(), 3);
  Run(0.45);
  EXPECT_EQ(runs, 0);
  Run(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(q.onDone.empty());
}

TEST_F(InterfaceIerarchyTest, AllDecliningEndsWithinTheLevelUpAndRunsOnDoneOnceHalfASecondLater) {
  InterfaceIerarchy& q = MakeQueue({false, false, false});
  int runs = 0;
  q.onDone.push_back(Counting(runs));

  LevelUp();
  EXPECT_TRUE(q.Done());
  EXPECT_EQ(log.size(), 6u);
  for (FakeWindow* w : wins) {
    EXPECT_EQ(w->opens, 1);
    EXPECT_FALSE(w->Opened());
  }
  Run(0.45);
  EXPECT_EQ(runs, 0);
  Run(0.1);
  EXPECT_EQ(runs, 1);

  // A second run does not run the action again.
  LevelUp();
  EXPECT_TRUE(q.Done());
  Run(1.0);
  EXPECT_EQ(runs, 1);
}

TEST_F(InterfaceIerarchyTest, EmptyQueueIsDoneAtOnceAndRunsNoActions) {
  InterfaceIerarchy& q = MakeQueue({});
  int runs = 0;
  q.onDone.push_back(Counting(runs));

  LevelUp();
  EXPECT_TRUE(q.Done());
  EXPECT_EQ(q.counter(), 0);
  Run(1.0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(q.onDone.size(), 1u);  // kept, not dropped
}

TEST_F(InterfaceIerarchyTest, FirstWindowGetsTheEventArgumentsLaterOnesAnEmptyArray) {
  InterfaceIerarchy& q = MakeQueue({false, true});
  q.StartWindowsQueue({int32_t{7}, std::string("x")});
  ASSERT_EQ(wins[0]->lastArgs.size(), 2u);
  EXPECT_EQ(*ArgAt<int32_t>(wins[0]->lastArgs, 0), 7);
  EXPECT_EQ(wins[1]->opens, 1);
  EXPECT_TRUE(wins[1]->lastArgs.empty());
}

TEST_F(InterfaceIerarchyTest, LevelUpDuringARunRestartsFromTheFirstWindowAndSharesTheCounter) {
  InterfaceIerarchy& q = MakeQueue({true, true, true});
  LevelUp();
  wins[0]->Close();
  ASSERT_TRUE(wins[1]->Opened());
  ASSERT_EQ(q.counter(), 1);

  LevelUp();
  EXPECT_EQ(q.counter(), 0);
  EXPECT_FALSE(q.Done());
  EXPECT_TRUE(wins[0]->Opened());
  EXPECT_TRUE(wins[1]->Opened());  // already open: stays open
  EXPECT_EQ(wins[0]->opens, 2);

  // Whichever window closes, the one counter moves on.
  wins[1]->Close();
  EXPECT_EQ(q.counter(), 1);
  EXPECT_EQ(wins[1]->opens, 2);
  wins[1]->Close();
  EXPECT_EQ(q.counter(), 2);
  EXPECT_TRUE(wins[2]->Opened());
  wins[2]->Close();
  EXPECT_TRUE(q.Done());

  // The stray window left open from before still closes without harm.
  int runs = 0;
  q.onDone.push_back(Counting(runs));
  wins[0]->Close();
  EXPECT_TRUE(q.Done());
  EXPECT_EQ(q.counter(), 4);
  Run(0.6);
  EXPECT_EQ(runs, 1);
}

TEST_F(InterfaceIerarchyTest, WindowsThatAreGoneTakeTheirTurnAsDeclining) {
  InterfaceIerarchy& q = MakeQueue({true, true, true, true});
  wins[1]->gameObject().Destroy();
  Frame();  // removed now; its entry reads null
  q.windows.insert(q.windows.begin() + 2, Ref<WindowBase>());  // never configured
  wins[3]->gameObject().Destroy();  // marked only, removed at the frame's end

  LevelUp();
  wins[0]->Close();
  EXPECT_EQ(q.counter(), 3);
  EXPECT_TRUE(wins[2]->Opened());
  EXPECT_EQ(wins[3]->opens, 0);

  int runs = 0;
  q.onDone.push_back(Counting(runs));
  wins[2]->Close();
  EXPECT_TRUE(q.Done());
  Run(0.6);
  EXPECT_EQ(runs, 1);
}

TEST_F(InterfaceIerarchyTest, ActionsAddedWhileOnDoneRunsWaitForTheNextFinish) {
  InterfaceIerarchy& q = MakeQueue({false});
  int later = 0;
  q.onDone.push_back(std::function<void()>());  // empty: skipped, no throw
  q.onDone.push_back([&] { q.onDone.push_back(Counting(later)); });

  LevelUp();
  Run(0.6);
  EXPECT_EQ(later, 0);
  ASSERT_EQ(q.onDone.size(), 1u);

  LevelUp();
  Run(0.6);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(q.onDone.empty());
}

TEST_F(InterfaceIerarchyTest, QueueRemovedBeforeItsDelayRunsNothing) {
  InterfaceIerarchy& q = MakeQueue({false});
  int runs = 0;
  q.onDone.push_back(Counting(runs));
  LevelUp();
  q.gameObject().Destroy();
  Run(1.0);
  EXPECT_EQ(runs, 0);
}

TEST_F(InterfaceIerarchyTest, ListensFromTheFirstFrameForItsWholeLifeEvenWhileHidden) {
  GameObject& o = scene->CreateObject("windows");
  auto& q = o.AddComponent<InterfaceIerarchy>();
  LevelUp();  // before the first frame: not yet listening
  EXPECT_FALSE(q.Done());

  Frame();
  o.SetActive(false);
  LevelUp();
  EXPECT_TRUE(q.Done());
}

}  // namespace
}  // namespace cove
