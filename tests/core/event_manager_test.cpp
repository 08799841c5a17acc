// The event bus: listener identity, changes during a send, nested sends.
#include "core/event_manager.h"

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace cove {
namespace {

// Exercises the event bus against a real scene that the fixture gives one EventManager. Receivers
// append their names to one shared journal when called, so a single vector shows both who was
// called and in what order. A test creates receivers with Make, registers a receiver and handler
// under an event name, sends through Send and compares the journal. The hook on a receiver lets a
// test change registrations or send again while a send is still running.
class Listen : public Component {
 public:
  COVE_COMPONENT(Listen)
  std::vector<std::string>* journal = nullptr;
  std::string name;
  std::function<void()> onHear;
  void Hear(const EventArgs&) {
    journal->push_back(name);
    // The hook runs after the name is recorded, so whatever it journals, directly or through a
    // nested send, lands behind this receiver's own entry.
    if (onHear) onHear();
  }
  void Other(const EventArgs&) { journal->push_back(name + "-other"); }
};

// Subscribes while active, as most receivers do.
class WhileActive : public Listen {
 public:
  COVE_COMPONENT(WhileActive)
  void OnEnable() override { EventManager::Subscribe(scene(), "LevelUp", this, &WhileActive::Hear2); }
  // Must repeat the same name, receiver and handler as OnEnable, since removal matches on the
  // receiver and handler together.
  void OnDisable() override { EventManager::Unsubscribe(scene(), "LevelUp", this, &WhileActive::Hear2); }
  // A pointer to an inherited method has the base class's type, so &WhileActive::Hear would be a
  // Listen pointer. This forwarder gives the class a handler of its own.
  void Hear2(const EventArgs& a) { Hear(a); }
};

class Bus : public testing::SceneFixture {
 protected:
  Bus() { scene->CreateObject("bus").AddComponent<EventManager>(); }
  Listen& Make(const std::string& name) {
    auto& l = scene->CreateObject(name).AddComponent<Listen>();
    // Hear and Other dereference this pointer unchecked, so it has to be set before the first send
    // that reaches the receiver.
    l.journal = &journal;
    l.name = name;
    return l;
  }
  void Send(const std::string& e, const EventArgs& a = {}) { EventManager::SendEvent(*scene, e, a); }
  std::vector<std::string> journal;
};

TEST_F(Bus, ListenersRunInSubscriptionOrderWithTheSameArguments) {
  auto& a = Make("a");
  auto& b = Make("b");
  // b is created second but subscribed first, so the expected "b", "a" cannot come from creation
  // order.
  EventManager::Subscribe(*scene, "ShipBought", &b, &Listen::Hear);
  EventManager::Subscribe(*scene, "ShipBought", &a, &Listen::Hear);
  Send("ShipBought", {std::string("Sloop")});
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Bus, SameReceiverAndHandlerIsOneListenerHoweverOftenRegistered) {
  auto& a = Make("a");
  EventManager::Subscribe(*scene, "AddExp", &a, &Listen::Hear);
  // A repeated registration is kept, not merged: two entries for Hear and one for Other make one
  // send journal "a", "a", "a-other".
  EventManager::Subscribe(*scene, "AddExp", &a, &Listen::Hear);
  EventManager::Subscribe(*scene, "AddExp", &a, &Listen::Other);
  Send("AddExp");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "a-other"}));
  journal.clear();
  EventManager::Unsubscribe(*scene, "AddExp", &a, &Listen::Hear);  // removes both
  Send("AddExp");
  EXPECT_EQ(journal, (std::vector<std::string>{"a-other"}));
}

TEST_F(Bus, UnknownNamesAndListenersAreIgnored) {
  auto& a = Make("a");
  Send("RankingsOpened");
  EventManager::Unsubscribe(*scene, "Nothing", &a, &Listen::Hear);
  EventManager::Subscribe(*scene, "AddExp", &a, &Listen::Hear);
  // The receiver matches but the handler does not, so the Hear registration has to survive this
  // call.
  EventManager::Unsubscribe(*scene, "AddExp", &a, &Listen::Other);
  Send("AddExp");
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  // Names are compared exactly.
  Send("addexp");
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Bus, ASendWithNoListenersIsLost) {
  Send("LevelUp");
  auto& a = Make("a");
  EventManager::Subscribe(*scene, "LevelUp", &a, &Listen::Hear);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Bus, ChangesDuringASendCountFromTheNextSend) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  // a removes itself and b, and adds c, while "LevelUp" is being sent.
  a.onHear = [&] {
    EventManager::Unsubscribe(*scene, "LevelUp", &a, &Listen::Hear);
    EventManager::Unsubscribe(*scene, "LevelUp", &b, &Listen::Hear);
    EventManager::Subscribe(*scene, "LevelUp", &c, &Listen::Hear);
  };
  EventManager::Subscribe(*scene, "LevelUp", &a, &Listen::Hear);
  EventManager::Subscribe(*scene, "LevelUp", &b, &Listen::Hear);
  Send("LevelUp");
  // b is still called although a removed it before its turn, and c is not, although it was added
  // before the send ended.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  journal.clear();
  // a is no longer registered, so its hook does not run again and c is not added a second time.
  Send("LevelUp");
  EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
}

TEST_F(Bus, NestedSendsCompleteBeforeTheOuterGoesOn) {
  auto& outer = Make("outer");
  auto& inner = Make("inner");
  auto& after = Make("after");
  outer.onHear = [&] {
    // The send returns only after inner has run, so "inner" precedes "outer-returned", and after,
    // next in line for the outer event, comes last.
    Send("ChangeMoney");
    journal.push_back("outer-returned");
  };
  EventManager::Subscribe(*scene, "LevelUp", &outer, &Listen::Hear);
  EventManager::Subscribe(*scene, "LevelUp", &after, &Listen::Hear);
  EventManager::Subscribe(*scene, "ChangeMoney", &inner, &Listen::Hear);
  Send("LevelUp");
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "outer-returned", "after"}));
}

TEST_F(Bus, ActivatedAgainReceivesEachSendOnce) {
  GameObject& o = scene->CreateObject("w");
  auto& w = o.AddComponent<WhileActive>();
  w.journal = &journal;
  w.name = "w";
  // Were the registration not dropped here, switching back on would add a second one and the send
  // would journal "w" twice.
  o.SetActive(false);
  o.SetActive(true);
  Send("LevelUp");
  EXPECT_EQ(journal, (std::vector<std::string>{"w"}));
  o.SetActive(false);
  Send("LevelUp");
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Bus, DestroyedReceiversAreNeverCalled) {
  auto& a = Make("a");
  EventManager::Subscribe(*scene, "LevelUp", &a, &Listen::Hear);
  a.gameObject().Destroy();
  Frame();
  Send("LevelUp");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(EventManager::Instance(*scene)->HasEvent("LevelUp"));  // the entry stays
}

TEST_F(Bus, ASecondManagerIsNeverUsed) {
  auto* first = EventManager::Instance(*scene);
  scene->CreateObject("bus2").AddComponent<EventManager>();
  EXPECT_EQ(EventManager::Instance(*scene), first);
}

TEST_F(Bus, NoManagerMeansNothingHappens) {
  // Replaces the scene that the constructor had given a manager, so the calls below find none.
  NewScene();
  auto& a = Make("a");
  EventManager::Subscribe(*scene, "LevelUp", &a, &Listen::Hear);
  EventManager::Unsubscribe(*scene, "LevelUp", &a, &Listen::Hear);
  Send("LevelUp");
  EXPECT_TRUE(journal.empty());
}

TEST(EventArgs, ShortArraysAndOtherKindsReadAsMissing) {
  EventArgs args{std::string("Sloop"), int32_t{3}};
  ASSERT_NE(ArgAt<std::string>(args, 0), nullptr);
  EXPECT_EQ(*ArgAt<std::string>(args, 0), "Sloop");
  // Slot 0 holds a string; asking for another type gives null, with no conversion.
  EXPECT_EQ(ArgAt<int32_t>(args, 0), nullptr);
  EXPECT_EQ(*ArgAt<int32_t>(args, 1), 3);
  // Two arguments fill slots 0 and 1, so index 2 is past the end and also reads as null.
  EXPECT_EQ(ArgAt<bool>(args, 2), nullptr);
}

}  // namespace
}  // namespace cove
