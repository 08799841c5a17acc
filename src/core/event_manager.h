// The game's publish / subscribe hub. Sends are synchronous: every listener
// registered when the send began runs, in subscription order, before it returns.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/event_names.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Scene;

// One untyped argument of an event.
using EventArg = std::variant<std::string, int32_t, float, bool, Ref<GameObject>, Ref<Component>,
                              std::vector<Ref<Component>>>;

// The arguments of one send, in the order the event's senders agree on. The
// bus stamps them with the event and the scene they were sent in, so that a
// receiver reading them can say which event disagreed with it.
class EventArgs {
 public:
  EventArgs() = default;
  EventArgs(std::initializer_list<EventArg> values) : values_(values) {}

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const EventArg& operator[](size_t i) const { return values_[i]; }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  // Empty for arguments a handler was called with directly.
  const std::optional<EventName>& event() const { return event_; }
  Scene* scene() const { return scene_; }

 private:
  friend class EventManager;
  std::vector<EventArg> values_;
  std::optional<EventName> event_;
  Scene* scene_ = nullptr;
};

namespace detail {
template <class T, class... Kinds>
constexpr size_t KindIndex(const std::variant<Kinds...>*) {
  size_t i = 0;
  (void)((std::is_same_v<T, Kinds> ? true : (++i, false)) || ...);
  return i;
}
template <class T>
constexpr size_t kKindOf = KindIndex<T>(static_cast<const EventArg*>(nullptr));
// A read that found no value of the kind asked for: a fault of the sender or
// the receiver, reported to the scene the arguments were sent in.
void ReportArgument(const EventArgs& args, size_t i, size_t expectedKind);
}  // namespace detail

// The argument at i when it holds a T. Senders always pass what the event
// carries, so a missing argument or one of another kind is a fault: it is
// reported (the event, the index and the kind expected) and reads as null.
template <class T>
const T* ArgAt(const EventArgs& args, size_t i) {
  static_assert(detail::kKindOf<T> < std::variant_size_v<EventArg>, "not a kind an event carries");
  const T* v = i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
  if (!v) detail::ReportArgument(args, i, detail::kKindOf<T>);
  return v;
}

// For an argument the event may leave out, where the receiver has a default:
// a shorter array reads as null quietly; a value of another kind is still a fault.
template <class T>
const T* OptionalArgAt(const EventArgs& args, size_t i) {
  return i < args.size() ? ArgAt<T>(args, i) : nullptr;
}

// A listener is its receiver together with its handler: two registrations of
// the same pair are equal however they were made.
struct Listener {
  Ref<Component> receiver;
  const Component* receiverId = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> handlerId{};
  std::function<void(const EventArgs&)> call;
  bool SameAs(const Listener& o) const {
    return receiverId == o.receiverId && handlerId == o.handlerId;
  }
};

struct GameEvent {
  std::vector<std::shared_ptr<Listener>> listeners;
};

class EventManager : public Component {
 public:
  COVE_COMPONENT(EventManager)

  void Awake() override;
  void OnDestroy() override;

  // The manager in use in this scene, or null.
  static EventManager* Instance(Scene& scene);

  template <class T>
  static void Subscribe(Scene& scene, EventName eventName, T* receiver, void (T::*handler)(const EventArgs&)) {
    Subscribe(scene, eventName, Make(receiver, handler));
  }
  template <class T>
  static void Unsubscribe(Scene& scene, EventName eventName, T* receiver, void (T::*handler)(const EventArgs&)) {
    Unsubscribe(scene, eventName, Make(receiver, handler));
  }
  static void SendEvent(Scene& scene, EventName eventName, EventArgs parameters = {});
  // While held, sends wait in order, and go out when the last hold is
  // released: a command's listeners see it only once it is committed. Drop
  // ends a hold whose command failed; what it held is never sent.
  static void Hold(Scene& scene);
  static void Release(Scene& scene);
  static void Drop(Scene& scene);

  // Listeners now registered for an event (for tests and tools).
  size_t ListenerCount(EventName eventName) const;
  bool HasEvent(EventName eventName) const { return _eventDictionary[eventName.index()].has_value(); }

  void Describe(Fields& f) const override;

 private:
  template <class T>
  static Listener Make(T* receiver, void (T::*handler)(const EventArgs&)) {
    static_assert(sizeof(handler) <= sizeof(Listener::handlerId));
    Listener l;
    l.receiver = Ref<Component>(static_cast<Component*>(receiver));
    l.receiverId = receiver;
    std::memcpy(l.handlerId.data(), &handler, sizeof(handler));
    l.call = [receiver, handler](const EventArgs& a) { (receiver->*handler)(a); };
    return l;
  }
  static void Subscribe(Scene& scene, EventName eventName, Listener l);
  static void Unsubscribe(Scene& scene, EventName eventName, const Listener& l);

  // Every event is known in advance, so its channel sits at its index; one
  // is made on the first subscription and stays, empty or not.
  std::array<std::optional<GameEvent>, EventNames::kCount> _eventDictionary;
};

}  // namespace cove
