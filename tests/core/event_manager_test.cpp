// The event bus: listener identity, changes during a send, nested sends, and
// the arguments a receiver reads.
#include "core/event_manager.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/scene_fixture.h"

namespace cove {
namespace {

// Receivers here write their names to one shared journal, so the order and number of calls can be
// checked as a plain list. The fixture puts a manager in the scene, Make ties a receiver to the
// journal, and Send passes an event through the manager's static entry point. A receiver needs its
// journal set before it hears anything, since Hear writes through the pointer unchecked. The last
// part checks how arguments are read by kind and index, and that a failed read during a send
// reports the same lines as faults and in the scene's log.
class Listen : public Component {
 public:
  COVE_COMPONENT(Listen)
  std::vector<std::string>* journal = nullptr;
  std::string name;
  // Runs inside the send, after the name is recorded, so a test can change subscriptions or send
  // again midway. Left empty, it is skipped.
  std::function<void()> onHear;
  void Hear(const EventArgs&) {
    journal->push_back(name);
    if (onHear) onHear();
  }
  void Other(const EventArgs&) { journal->push_back(name + "-other"); }
};

// Subscribes while active, as most receivers do.
class WhileActive : public Listen {
 public:
  COVE_COMPONENT(WhileActive)
  void OnEnable() override { EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &WhileActive::Hear2); }
  // Must pass the same receiver and handler as OnEnable, since the pair identifies the listener.
  // Without this, switching the object off and on would leave two registrations and each send
  // would be heard twice.
  void OnDisable() override { EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &WhileActive::Hear2); }
  // Declared here because &WhileActive::Hear would have the type of a pointer to a member of
  // Listen, the class that declares Hear.
  void Hear2(const EventArgs& a) { Hear(a); }
};

class Bus : public testing::SceneFixture {
 protected:
  // The manager has to exist before a test subscribes, because without one Subscribe has no
  // effect.
  Bus() { scene->CreateObject("bus").AddComponent<EventManager>(); }
  Listen& Make(const std::string& name) {
    auto& l = scene->CreateObject(name).AddComponent<Listen>();
    l.journal = &journal;
    l.name = name;
    return l;
  }
  void Send(EventName e, const EventArgs& a = {}) { EventManager::SendEvent(*scene, e, a); }
  std::vector<std::string> journal;
};

TEST_F(Bus, ListenersRunInSubscriptionOrderWithTheSameArguments) {
  auto& a = Make("a");
  auto& b = Make("b");
  // b subscribes first although a was created first, so the expected order can't come from
  // creation order.
  EventManager::Subscribe(*scene, EventNames::kShipBought, &b, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kShipBought, &a, &Listen::Hear);
  Send(EventNames::kShipBought, {std::string("Sloop")});
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Bus, SameReceiverAndHandlerIsOneListenerHoweverOftenRegistered) {
  auto& a = Make("a");
  EventManager::Subscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kAddExp, &a, &Listen::Other);
  Send(EventNames::kAddExp);
  // Registering the pair twice is not merged into one call: Hear runs twice, then Other. The
  // shared identity shows in Unsubscribe, where one call drops both.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "a-other"}));
  journal.clear();
  EventManager::Unsubscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);  // removes both
  Send(EventNames::kAddExp);
  EXPECT_EQ(journal, (std::vector<std::string>{"a-other"}));
}

TEST_F(Bus, UnknownNamesAndListenersAreIgnored) {
  auto& a = Make("a");
  Send(EventNames::kRankingsOpened);
  EventManager::Unsubscribe(*scene, EventNames::kWorldOpened, &a, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);
  // Other was never registered for a, so this must leave a's Hear subscribed; the next send proves
  // it.
  EventManager::Unsubscribe(*scene, EventNames::kAddExp, &a, &Listen::Other);
  Send(EventNames::kAddExp);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  // Each event is its own channel.
  Send(EventNames::kAddLifebuoy);
  EXPECT_EQ(journal.size(), 1u);
  // Unsubscribing from an event nobody subscribed to must not create an entry for it.
  EXPECT_FALSE(EventManager::Instance(*scene)->HasEvent(EventNames::kWorldOpened));
}

TEST_F(Bus, ASendWithNoListenersIsLost) {
  Send(EventNames::kLevelUp);
  auto& a = Make("a");
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  // The earlier send is not kept for a later subscriber.
  EXPECT_TRUE(journal.empty());
}

TEST_F(Bus, ChangesDuringASendCountFromTheNextSend) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  // a removes itself and b, and adds c, while "LevelUp" is being sent.
  a.onHear = [&] {
    EventManager::Unsubscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
    EventManager::Unsubscribe(*scene, EventNames::kLevelUp, &b, &Listen::Hear);
    EventManager::Subscribe(*scene, EventNames::kLevelUp, &c, &Listen::Hear);
  };
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &b, &Listen::Hear);
  Send(EventNames::kLevelUp);
  // b is still called although a removed it before its turn, and c is not called although it was
  // already added.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  journal.clear();
  Send(EventNames::kLevelUp);
  EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
}

TEST_F(Bus, NestedSendsCompleteBeforeTheOuterGoesOn) {
  auto& outer = Make("outer");
  auto& inner = Make("inner");
  auto& after = Make("after");
  outer.onHear = [&] {
    // inner hears this before Send returns, so its name lands between "outer" and
    // "outer-returned", while after still waits for its turn in the outer send.
    Send(EventNames::kChangeMoney);
    journal.push_back("outer-returned");
  };
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &outer, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &after, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kChangeMoney, &inner, &Listen::Hear);
  Send(EventNames::kLevelUp);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner", "outer-returned", "after"}));
}

TEST_F(Bus, ActivatedAgainReceivesEachSendOnce) {
  GameObject& o = scene->CreateObject("w");
  auto& w = o.AddComponent<WhileActive>();
  w.journal = &journal;
  w.name = "w";
  o.SetActive(false);
  o.SetActive(true);
  Send(EventNames::kLevelUp);
  EXPECT_EQ(journal, (std::vector<std::string>{"w"}));
  o.SetActive(false);
  Send(EventNames::kLevelUp);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Bus, DestroyedReceiversAreNeverCalled) {
  auto& a = Make("a");
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  a.gameObject().Destroy();
  // The send comes a frame after Destroy, so this says nothing about a send within the same frame.
  Frame();
  Send(EventNames::kLevelUp);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(EventManager::Instance(*scene)->HasEvent(EventNames::kLevelUp));  // the entry stays
}

TEST_F(Bus, ASecondManagerIsNeverUsed) {
  auto* first = EventManager::Instance(*scene);
  scene->CreateObject("bus2").AddComponent<EventManager>();
  EXPECT_EQ(EventManager::Instance(*scene), first);
}

TEST_F(Bus, NoManagerMeansNothingHappens) {
  // Replaces the scene that the fixture's constructor gave a manager; the new one has none.
  NewScene();
  auto& a = Make("a");
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  EventManager::Unsubscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  Send(EventNames::kLevelUp);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Bus, TheStateListsEachEventOnceWithItsLiveListeners) {
  auto& a = Make("a");
  auto& b = Make("b");
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &a, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &b, &Listen::Hear);
  EventManager::Subscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);
  // Removing the only listener keeps the event's entry, hence "AddExp (0)" below. AddExp is also
  // listed first although LevelUp was subscribed first.
  EventManager::Unsubscribe(*scene, EventNames::kAddExp, &a, &Listen::Hear);
  Fields f;
  EventManager::Instance(*scene)->Describe(f);
  ASSERT_EQ(f.items().size(), 1u);
  EXPECT_EQ(std::get<std::vector<std::string>>(f.items()[0].second),
            (std::vector<std::string>{"AddExp (0)", "LevelUp (2)"}));
}

// Reads a ship's name and level the way a receiver does.
class Reader : public Component {
 public:
  COVE_COMPONENT(Reader)
  void Read(const EventArgs& args) {
    name = ArgAt<std::string>(args, 0);
    // A missing argument gives null without a fault here, but one of another kind is still a
    // fault. ArgAt above faults in both cases.
    level = OptionalArgAt<int32_t>(args, 1);
  }
  // Read sets both pointers each time, so no result carries over from the case before. The test
  // only compares them with null and doesn't read through them after the send.
  const std::string* name = nullptr;
  const int32_t* level = nullptr;
};

TEST_F(Bus, AnArgumentMissingOrOfAnotherKindIsAFaultNamingTheEventTheIndexAndTheKind) {
  auto& r = scene->CreateObject("reader").AddComponent<Reader>();
  EventManager::Subscribe(*scene, EventNames::kShipUpgraded, &r, &Reader::Read);
  const std::string e = "event \"ShipUpgraded\": ";
  struct Case {
    const char* what;
    EventArgs args;
    bool nameRead, levelRead;
    // In the order raised. A failed read doesn't stop the receiver, so "both wrong" gives two
    // faults, index 0 and then 1.
    std::vector<std::string> faults;
  } cases[] = {
      {"both", {std::string("Sloop"), int32_t{3}}, true, true, {}},
      {"the optional level left out", {std::string("Sloop")}, true, false, {}},
      {"the name left out", {}, false, false, {e + "argument 0 is missing, expected a string"}},
      {"the name as an int", {int32_t{3}}, false, false, {e + "argument 0 is an int, expected a string"}},
      {"the optional level as a float", {std::string("Sloop"), 3.0f}, true, false,
       {e + "argument 1 is a float, expected an int"}},
      {"both wrong", {false, std::vector<Ref<Component>>{}}, false, false,
       {e + "argument 0 is a bool, expected a string", e + "argument 1 is a list of components, expected an int"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows from case to case, so only lines added after this point belong to the current
    // one.
    const auto logged = static_cast<std::ptrdiff_t>(scene->logLines().size());
    EXPECT_EQ(faults.Catch([&] { Send(EventNames::kShipUpgraded, c.args); }), c.faults);
    EXPECT_EQ(r.name != nullptr, c.nameRead);
    EXPECT_EQ(r.level != nullptr, c.levelRead);
    // In play the same lines go to the scene's log.
    EXPECT_EQ(std::vector<std::string>(scene->logLines().begin() + logged, scene->logLines().end()), c.faults);
  }
}

// Only the list makes names: text, however spelt, is no event.
static_assert(!std::is_constructible_v<EventName, const char*>);
static_assert(!std::is_constructible_v<EventName, std::string>);
static_assert(!std::is_constructible_v<EventName, std::string_view>);
// With no default either, an EventName can't exist without naming an event. These checks fail the
// build, not a test run.
static_assert(!std::is_default_constructible_v<EventName>);

TEST(EventArgs, ReadDirectlyTheyHaveNoEventToBlame) {
  EventArgs args{std::string("Sloop"), int32_t{3}};
  // These arguments were never sent, so they carry no event.
  EXPECT_FALSE(args.event().has_value());
  ASSERT_NE(ArgAt<std::string>(args, 0), nullptr);
  EXPECT_EQ(*ArgAt<std::string>(args, 0), "Sloop");
  EXPECT_EQ(ArgAt<int32_t>(args, 0), nullptr);
  EXPECT_EQ(*ArgAt<int32_t>(args, 1), 3);
  // The list holds two arguments, so index 2 is past its end and reads as null, like the wrong
  // kind at index 0.
  EXPECT_EQ(ArgAt<bool>(args, 2), nullptr);
}

}  // namespace
}  // namespace cove
