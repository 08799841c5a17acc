// The event bus.
#include "core/event_manager.h"

#include <algorithm>

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

namespace {
// The bus in use belongs to the scene, so a new scene starts with a new one.
struct BusSlot {
  Ref<EventManager> instance;
  int holds = 0;
  std::vector<std::pair<std::string, EventArgs>> held;
};
}  // namespace

EventManager* EventManager::Instance(Scene& scene) { return scene.Shared<BusSlot>().instance.get(); }

void EventManager::Awake() {
  // The store loads (and wipes an old save) before anything can subscribe.
  Island::Instance(scene());
  auto& slot = scene().Shared<BusSlot>();
  if (!slot.instance) slot.instance = this;
}

void EventManager::OnDestroy() {
  auto& slot = scene().Shared<BusSlot>();
  if (slot.instance.get() == this) slot.instance.reset();
}

void EventManager::Subscribe(Scene& scene, const std::string& eventName, Listener l) {
  EventManager* m = Instance(scene);
  if (!m) {
    scene.Log("event bus missing: subscription to \"" + eventName + "\" dropped");
    return;
  }
  m->_eventDictionary[eventName].listeners.push_back(std::make_shared<Listener>(std::move(l)));
}

void EventManager::Unsubscribe(Scene& scene, const std::string& eventName, const Listener& l) {
  EventManager* m = Instance(scene);
  if (!m) return;
  auto it = m->_eventDictionary.find(eventName);
  if (it == m->_eventDictionary.end()) return;
  std::erase_if(it->second.listeners, [&](const auto& x) { return x->SameAs(l); });
}

void EventManager::Hold(Scene& scene) { ++scene.Shared<BusSlot>().holds; }

void EventManager::Release(Scene& scene) {
  auto& slot = scene.Shared<BusSlot>();
  if (slot.holds == 0 || --slot.holds > 0) return;
  // A listener may send (or hold) in turn; what it sends joins the end.
  while (!slot.held.empty() && slot.holds == 0) {
    auto [name, args] = std::move(slot.held.front());
    slot.held.erase(slot.held.begin());
    SendEvent(scene, name, args);
  }
}

void EventManager::Drop(Scene& scene) {
  auto& slot = scene.Shared<BusSlot>();
  if (slot.holds == 0 || --slot.holds > 0) return;
  slot.held.clear();
}

void EventManager::SendEvent(Scene& scene, const std::string& eventName, const EventArgs& parameters) {
  if (auto& slot = scene.Shared<BusSlot>(); slot.holds > 0) {
    slot.held.emplace_back(eventName, parameters);
    return;
  }
  EventManager* m = Instance(scene);
  if (!m) return;
  auto it = m->_eventDictionary.find(eventName);
  if (it == m->_eventDictionary.end()) return;
  // The listeners registered when the send began; changes count from the next send.
  auto snapshot = it->second.listeners;
  for (const auto& l : snapshot) {
    // A receiver destroyed while subscribed is never called again.
    if (l->receiver) l->call(parameters);
  }
  // Listeners whose receivers are gone are dropped; the entry itself stays.
  auto again = m->_eventDictionary.find(eventName);
  if (again != m->_eventDictionary.end()) {
    std::erase_if(again->second.listeners, [](const auto& x) { return !x->receiver; });
  }
}

size_t EventManager::ListenerCount(const std::string& eventName) const {
  auto it = _eventDictionary.find(eventName);
  if (it == _eventDictionary.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.listeners.begin(), it->second.listeners.end(),
                                           [](const auto& l) { return bool(l->receiver); }));
}

void EventManager::Describe(Fields& f) const {
  std::vector<std::string> names;
  for (const auto& [name, e] : _eventDictionary) {
    names.push_back(name + " (" + std::to_string(ListenerCount(name)) + ")");
  }
  std::sort(names.begin(), names.end());
  f.Add("events", std::move(names));
}

}  // namespace cove
