// The game's publish / subscribe hub. Sends are synchronous: every listener
// registered when the send began runs, in subscription order, before it returns.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class Scene;

// One untyped argument of an event.
using EventArg = std::variant<std::string, int32_t, float, bool, Ref<GameObject>, Ref<Component>,
                              std::vector<Ref<Component>>>;
using EventArgs = std::vector<EventArg>;

// The argument at i when it holds a T; null when the array is shorter or the
// value is of another kind, so receivers can fall back.
template <class T>
const T* ArgAt(const EventArgs& args, size_t i) {
  return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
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
  static void Subscribe(Scene& scene, const std::string& eventName, T* receiver,
                        void (T::*handler)(const EventArgs&)) {
    Subscribe(scene, eventName, Make(receiver, handler));
  }
  template <class T>
  static void Unsubscribe(Scene& scene, const std::string& eventName, T* receiver,
                          void (T::*handler)(const EventArgs&)) {
    Unsubscribe(scene, eventName, Make(receiver, handler));
  }
  static void SendEvent(Scene& scene, const std::string& eventName, const EventArgs& parameters = {});
  // While held, sends wait in order, and go out when the last hold is
  // released: a command's listeners see it only once it is committed. Drop
  // ends a hold whose command failed; what it held is never sent.
  static void Hold(Scene& scene);
  static void Release(Scene& scene);
  static void Drop(Scene& scene);

  // Listeners now registered for an event (for tests and tools).
  size_t ListenerCount(const std::string& eventName) const;
  bool HasEvent(const std::string& eventName) const { return _eventDictionary.count(eventName) != 0; }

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
  static void Subscribe(Scene& scene, const std::string& eventName, Listener l);
  static void Unsubscribe(Scene& scene, const std::string& eventName, const Listener& l);

  std::unordered_map<std::string, GameEvent> _eventDictionary;
};

}  // namespace cove
