// The modal window's base open and close: backdrop and rays, Opened, and the
// way a window finds its queue.
#include "ui/window_base.h"

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "ui/interface_ierarchy.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Counts how often its object comes and goes, to see that an object already
// in the wanted state is left alone.
class Activations : public Component {
 public:
  COVE_COMPONENT(Activations)
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class WindowBaseTest : public testing::SceneFixture {
 protected:
  WindowBaseTest() {
    window.back = back;
    window.rays = rays;
    Frame();
  }
  GameObject& MakePart(const char* name) {
    GameObject& o = scene->CreateObject(name);
    o.AddComponent<Activations>();
    return o;
  }
  static Activations& Of(GameObject& o) { return *o.GetComponent<Activations>(); }

  GameObject& back = MakePart("back");
  GameObject& rays = MakePart("rays");
  WindowBase& window = scene->CreateObject("window").AddComponent<WindowBase>();
};

TEST_F(WindowBaseTest, OpenShowsBackdropAndRaysCloseHidesThem) {
  back.SetActive(false);
  rays.SetActive(false);
  EXPECT_FALSE(window.Opened());

  window.Open({});
  EXPECT_TRUE(window.Opened());
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(rays.activeSelf());

  window.Close();
  EXPECT_FALSE(window.Opened());
  EXPECT_FALSE(back.activeSelf());
  EXPECT_FALSE(rays.activeSelf());
}

TEST_F(WindowBaseTest, PartsAlreadyInTheWantedStateAreLeftAlone) {
  // Showing: open leaves it showing, without coming alive again.
  window.Open({});
  EXPECT_TRUE(back.activeSelf());
  EXPECT_EQ(Of(back).enables, 1);  // the one from its creation
  EXPECT_EQ(Of(rays).enables, 1);

  window.Close();
  window.Close();
  EXPECT_FALSE(back.activeSelf());
  EXPECT_EQ(Of(back).disables, 1);
  EXPECT_EQ(Of(rays).disables, 1);
  EXPECT_FALSE(window.Opened());
}

TEST_F(WindowBaseTest, MissingOrRemovedPartsShowAndHideNothing) {
  window.back = nullptr;
  rays.Destroy();
  Frame();
  ASSERT_FALSE(window.rays);

  window.Open({});
  EXPECT_TRUE(window.Opened());
  window.Close();
  EXPECT_FALSE(window.Opened());
  EXPECT_TRUE(back.activeSelf());  // no longer the window's
}

TEST_F(WindowBaseTest, FindsTheQueueOnItsParentOnly) {
  prefs.SetInt("GlobalResetting", 3);
  scene->CreateObject("bus").AddComponent<EventManager>();
  GameObject& queueObject = scene->CreateObject("windows");
  auto& queue = queueObject.AddComponent<InterfaceIerarchy>();
  GameObject& child = queueObject.CreateChild("child");
  auto& queued = child.AddComponent<WindowBase>();
  auto& nested = child.CreateChild("nested").AddComponent<WindowBase>();
  queue.windows = {&queued};
  Frame();

  EXPECT_EQ(queued.ParentQueue(), &queue);
  EXPECT_EQ(nested.ParentQueue(), nullptr);  // a grandparent's queue is not its own
  EXPECT_EQ(window.ParentQueue(), nullptr);

  // Without a queue, handing on the turn does nothing.
  window.NextInQueue();
  queued.NextInQueue();
  EXPECT_EQ(queue.counter(), 1);
  EXPECT_TRUE(queue.Done());
}

}  // namespace
}  // namespace cove
