// The frame loop: callback order, starts, updates, physics steps, destruction.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

using Journal = std::vector<std::string>;

// Logs each callback as "name:event". The journal is held by reference, so several recorders write
// into one list and their relative order can be checked; it has to outlive the last callback of
// each of them.
class Recorder : public Component {
 public:
  COVE_COMPONENT(Recorder)
  Recorder(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { Note(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { Note("quit"); }
  void Note(const std::string& what) { journal.push_back(name + ":" + what); }
  Journal& journal;
  std::string name;
};

class SceneLoop : public testing::SceneFixture {
 protected:
  Journal journal;
};

TEST_F(SceneLoop, ComponentLifecycleRunsInOrder) {
  GameObject& o = scene->CreateObject("o");
  o.AddComponent<Recorder>(journal, "a");
  // On an active object, Awake and OnEnable run inside AddComponent itself; Start waits for the
  // next frame.
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable"}));
  journal.clear();
  scene->Step(0.01);  // no physics step yet: 0.01 < 0.02
  EXPECT_EQ(journal, (Journal{"a:start", "a:update"}));
  journal.clear();
  scene->Step(0.015);  // crosses 0.02: one physics step before the updates
  // Start ran in the first frame and is not repeated. Scene time is now 0.025, past 0.02 but short
  // of 0.04, hence a single physics step.
  EXPECT_EQ(journal, (Journal{"a:fixed", "a:update"}));
}

TEST_F(SceneLoop, PhysicsStepsCatchUpWithSceneTime) {
  GameObject& o = scene->CreateObject("o");
  o.AddComponent<Recorder>(journal, "a");
  // 0.1 of scene time holds five steps of 0.02. The count also relies on a frame of 0.1 not being
  // shortened by the limit on long frames.
  scene->Step(0.1);
  EXPECT_EQ(scene->fixedStepCount(), 5);
  scene->Step(0.1);
  EXPECT_EQ(scene->fixedStepCount(), 10);
}

TEST_F(SceneLoop, InactiveObjectsWakeOnFirstActivationAndPropagate) {
  GameObject& parent = scene->CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("child");
  // The parent is hidden, so adding the component wakes nothing, although the child's own flag is
  // on.
  child.AddComponent<Recorder>(journal, "c");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c:awake", "c:enable"}));
  journal.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake belongs to the first activation only; later ones give just the disable and enable pair.
  EXPECT_EQ(journal, (Journal{"c:disable", "c:enable"}));
  // Hidden objects neither start nor update.
  parent.SetActive(false);
  journal.clear();
  scene->Step(0.016);
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  journal.clear();
  scene->Step(0.016);
  // Start was still pending after several activations, because no frame had run while the object
  // was active.
  EXPECT_EQ(journal, (Journal{"c:start", "c:update"}));
}

TEST_F(SceneLoop, DisabledComponentIsAwakeButQuiet) {
  GameObject& o = scene->CreateObject("o");
  // Hidden first, so the component can be switched off before it wakes. On an active object
  // AddComponent would already have logged "a:enable".
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>(journal, "a");
  r.SetEnabled(false);
  o.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a:awake"}));
  scene->Step(0.016);
  EXPECT_EQ(journal, (Journal{"a:awake"}));
  r.SetEnabled(true);
  scene->Step(0.016);
  // OnEnable comes from SetEnabled, Start and Update from the frame after it. That frame takes
  // scene time from 0.016 to 0.032, past the physics step at 0.02, yet no "a:fixed" appears: a
  // component that has not started gets no FixedUpdate.
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "a:start", "a:update"}));
}

// The update walk reads each component's state as it reaches it: one switched
// off, hidden or destroyed by an earlier update of the same frame is skipped
// in that very frame, and one switched back on is updated again.
TEST_F(SceneLoop, ChangesMadeEarlierInAFrameHoldForTheRestOfIt) {
  // Runs whatever the test puts in act, from within the update walk. While act is empty it does
  // nothing, which lets the first frame pass undisturbed.
  class Switcher : public Component {
   public:
    COVE_COMPONENT(Switcher)
    std::function<void()> act;
    void Update() override {
      if (act) act();
    }
  };
  // Created before the others on purpose: its Update has to run ahead of theirs for the changes to
  // reach them in the same frame.
  auto& switcher = scene->CreateObject("switcher").AddComponent<Switcher>();
  auto& disabled = scene->CreateObject("d").AddComponent<Recorder>(journal, "d");
  GameObject& hidden = scene->CreateObject("h");
  hidden.AddComponent<Recorder>(journal, "h");
  GameObject& doomed = scene->CreateObject("x");
  doomed.AddComponent<Recorder>(journal, "x");
  // Uses up the pending starts, so the journals below hold only what the switcher causes.
  scene->Step(0.016);
  journal.clear();
  switcher.act = [&] {
    disabled.SetEnabled(false);
    hidden.SetActive(false);
    doomed.Destroy();
  };
  // Fixed steps come first and are not what is looked at here.
  auto step = [&] {
    scene->Step(0.016);
    std::erase_if(journal, [](const std::string& e) { return e.ends_with(":fixed"); });
  };
  step();
  // No update is logged for any of the three, though all were active when the frame began.
  EXPECT_EQ(journal, (Journal{"d:disable", "h:disable", "x:disable", "x:destroy"}));
  journal.clear();
  // This one leaves doomed alone: that object went at the end of the previous frame, so the
  // reference must not be used again.
  switcher.act = [&] {
    disabled.SetEnabled(true);
    hidden.SetActive(true);
  };
  step();
  // Both are back on before the walk reaches them, so they update in this frame, and neither
  // starts a second time.
  EXPECT_EQ(journal, (Journal{"d:enable", "h:enable", "d:update", "h:update"}));
}

TEST_F(SceneLoop, ObjectsCreatedDuringUpdateJoinNextFrame) {
  class Spawner : public Component {
   public:
    COVE_COMPONENT(Spawner)
    explicit Spawner(Journal& j) : journal(j) {}
    void Update() override {
      // Without the flag a new kid would appear every frame and the second journal would not
      // match.
      if (!spawned) {
        spawned = true;
        gameObject().CreateChild("kid").AddComponent<Recorder>(journal, "kid");
      }
    }
    Journal& journal;
    bool spawned = false;
  };
  scene->CreateObject("s").AddComponent<Spawner>(journal);
  scene->Step(0.016);
  // The kid wakes at once, in the middle of its parent's Update, but the walk in progress neither
  // starts nor updates it.
  EXPECT_EQ(journal, (Journal{"kid:awake", "kid:enable"}));
  scene->Step(0.016);
  EXPECT_EQ(journal, (Journal{"kid:awake", "kid:enable", "kid:start", "kid:update"}));
}

TEST_F(SceneLoop, DestroyWaitsForTheEndOfTheFrameAndClearsReferences) {
  GameObject& o = scene->CreateObject("o");
  GameObject& kid = o.CreateChild("kid");
  auto& r = kid.AddComponent<Recorder>(journal, "k");
  // One reference is to the destroyed object and the other to a component on its child, so
  // together they show that the whole subtree is cleared.
  Ref<GameObject> ref(o);
  Ref<Recorder> cref(r);
  scene->Step(0.016);
  journal.clear();
  o.Destroy();
  EXPECT_TRUE(ref);  // still there until the frame ends
  scene->Step(0.016);
  // The kid had started and this frame passes 0.02, so the missing "k:fixed" shows that physics
  // steps skip it after Destroy as well.
  EXPECT_EQ(journal, (Journal{"k:disable", "k:destroy"}));  // no update after Destroy
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(scene->Find("o"), nullptr);
}

// Runs a change from inside its object's own teardown.
class Hook : public Component {
 public:
  COVE_COMPONENT(Hook)
  std::function<void(Hook&)> onDisable, onDestroy;
  // The check is needed because calling an empty std::function throws, and each case sets only one
  // of the two hooks.
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// Each case makes one change from inside a teardown callback, then checks that nothing new woke,
// that the outsider is unharmed and that the refusals were logged.
TEST_F(SceneLoop, AnObjectRefusesNewPartsWhileItIsBeingDestroyed) {
  struct Case {
    const char* what;
    bool fromDisable;  // else from OnDestroy
    bool onChild;      // the hook sits on a child of the destroyed object
    // The first argument is the object the hook sits on. With onChild set that is the kid, which
    // is why one case reaches "o" through parent().
    std::function<void(GameObject& dying, GameObject& outsider)> change;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"a component from OnDisable", true, false,
       // The reference handed back stays good while the object lives.
       [&](GameObject& o, GameObject&) { o.AddComponent<Recorder>(journal, "late").name = "kept"; },
       {"AddComponent<Recorder> refused: o is being destroyed"}},
      {"a component from OnDestroy", false, false,
       [&](GameObject& o, GameObject&) { o.AddComponent<Recorder>(journal, "late"); },
       {"AddComponent<Recorder> refused: o is being destroyed"}},
      {"a component on the parent from a child's OnDestroy", false, true,
       [&](GameObject& o, GameObject&) { o.parent()->AddComponent<Recorder>(journal, "late"); },
       {"AddComponent<Recorder> refused: o is being destroyed"}},
      {"a child, and a component on it", false, false,
       [&](GameObject& o, GameObject&) {
         // A refused child is still handed back as a usable reference, with the path "o/late", but
         // SetActive(true) cannot make it active, and a component added to it is refused in turn.
         GameObject& kid = o.CreateChild("late");
         kid.AddComponent<Recorder>(journal, "late");
         kid.SetActive(true);
         EXPECT_FALSE(kid.activeInHierarchy());
       },
       {"CreateChild(\"late\") refused: o is being destroyed",
        "AddComponent<Recorder> refused: o/late is being destroyed"}},
      {"another object moved under it", false, false,
       [&](GameObject& o, GameObject& outsider) { outsider.SetParent(&o); },
       {"SetParent of outsider refused: o is being destroyed"}},
      {"its child moved out of it", true, true,
       [&](GameObject& kid, GameObject& outsider) { kid.SetParent(&outsider); },
       {"SetParent refused: o/kid is being destroyed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so that log lines and objects of one case do not show up in the
    // next.
    NewScene();
    journal.clear();
    GameObject& o = scene->CreateObject("o");
    GameObject& kid = o.CreateChild("kid");
    GameObject& outsider = scene->CreateObject("outsider");
    // One component each, so a component added in a teardown walk makes the
    // list grow under it.
    GameObject* at = c.onChild ? &kid : &o;
    Hook& hook = at->AddComponent<Hook>();
    auto run = [&, at](Hook&) { c.change(*at, outsider); };
    (c.fromDisable ? hook.onDisable : hook.onDestroy) = run;
    Ref<GameObject> outsiderRef(outsider);
    scene->Step(0.016);
    journal.clear();
    o.Destroy();
    scene->Step(0.016);
    EXPECT_EQ(scene->Find("o"), nullptr);
    EXPECT_EQ(journal, Journal{});  // nothing refused ever woke
    ASSERT_TRUE(outsiderRef);
    // Two cases try to tie the outsider to the dying tree, so it must still be found at the top
    // level under its own name.
    EXPECT_EQ(scene->Find("outsider"), &outsider);
    EXPECT_TRUE(outsider.activeInHierarchy());
    // Compares the whole log, so a refusal that is missing, repeated or out of order fails the
    // case.
    EXPECT_EQ(scene->logLines(), c.logged);
    // One more frame, to catch a refused component that would only start or update later.
    scene->Step(0.016);
    EXPECT_EQ(journal, Journal{});
  }
}

TEST_F(SceneLoop, AppNotificationsReachActiveEnabledComponents) {
  scene->CreateObject("a").AddComponent<Recorder>(journal, "a");
  GameObject& hidden = scene->CreateObject("h");
  hidden.AddComponent<Recorder>(journal, "h");
  // Hidden after its component woke, so its silence below comes from being inactive now, not from
  // never having been awake.
  hidden.SetActive(false);
  journal.clear();
  scene->NotifyPause(true);
  scene->NotifyPause(false);
  scene->NotifyFocus(false);
  scene->NotifyFocus(true);
  scene->NotifyQuit();
  EXPECT_EQ(journal, (Journal{"a:pause", "a:resume", "a:blur", "a:focus", "a:quit"}));
}

TEST_F(SceneLoop, InstantiateBuildsBeforeAnythingWakes) {
  GameObject& made = scene->Instantiate(
      [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        root.CreateChild("kid").AddComponent<Recorder>(journal, "kid");
        EXPECT_TRUE(journal.empty());
      },
      "made");
  // Waking starts once the build function has returned and goes from parent to child, the root
  // finishing both callbacks before the kid begins.
  EXPECT_EQ(journal, (Journal{"root:awake", "root:enable", "kid:awake", "kid:enable"}));
  EXPECT_EQ(made.Path(), "made");
  EXPECT_EQ(scene->Find("made/kid")->Path(), "made/kid");
}

TEST_F(SceneLoop, SiblingOrderAndReparenting) {
  GameObject& a = scene->CreateObject("a");
  GameObject& x = a.CreateChild("x");
  a.CreateChild("y");
  GameObject& z = a.CreateChild("z");
  // The children go from x, y, z to y, z, x here, and then to z, y, x when z moves to index 0.
  x.SetAsLastSibling();
  EXPECT_EQ(a.child(0)->name(), "y");
  EXPECT_EQ(a.child(2)->name(), "x");
  z.SetSiblingIndex(0);
  EXPECT_EQ(a.child(0)->name(), "z");
  GameObject& b = scene->CreateObject("b");
  b.SetActive(false);
  // The own flag of z is not touched; it is inactive because its new parent is. The single match
  // by name below shows it was moved, with nothing left under "a".
  z.SetParent(&b);
  EXPECT_FALSE(z.activeInHierarchy());
  EXPECT_EQ(z.Path(), "b/z");
  EXPECT_EQ(scene->FindByName("z").size(), 1u);
}

TEST_F(SceneLoop, EachSceneHasOneInstanceOfEachSharedType) {
  struct Counter {
    int n = 0;
  };
  // Takes the scene in its constructor while Counter takes nothing, so Shared has to be able to
  // build both kinds.
  struct Other {
    explicit Other(Scene& s) : counter(s.Shared<Counter>()) {}
    Counter& counter;
  };
  Counter& first = scene->Shared<Counter>();
  first.n = 3;
  Other& other = scene->Shared<Other>();  // made on first use, asking for another
  // The request made inside the constructor of Other must find the existing Counter, not build a
  // second one.
  EXPECT_EQ(&other.counter, &first);
  EXPECT_EQ(&scene->Shared<Counter>(), &first);
  EXPECT_EQ(&scene->Shared<Other>(), &other);
  NewScene();
  // Checks the count and not the address, since a new scene may be given memory the old one used;
  // the 3 set above makes the difference visible.
  EXPECT_EQ(scene->Shared<Counter>().n, 0) << "a new scene starts afresh";
  EXPECT_EQ(&scene->Shared<Other>().counter, &scene->Shared<Counter>());
}

// Scene time moves by kMaxDelta instead of 5 seconds. As physics steps follow scene time, this
// also bounds how many of them one slow frame can run.
TEST_F(SceneLoop, LongFramesAreClamped) {
  scene->Step(5.0);
  EXPECT_NEAR(scene->time(), Scene::kMaxDelta, 1e-9);
}

}  // namespace
}  // namespace cove
