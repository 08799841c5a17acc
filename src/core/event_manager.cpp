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
  std::vector<std::pair<EventName, EventArgs>> held;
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

void EventManager::Subscribe(Scene& scene, EventName eventName, Listener l) {
  EventManager* m = Instance(scene);
  if (!m) {
    scene.Log("event bus missing: subscription to \"" + std::string(eventName.text()) + "\" dropped");
    return;
  }
  auto& e = m->_eventDictionary[eventName.index()];
  if (!e) e.emplace();
  e->listeners.push_back(std::make_shared<Listener>(std::move(l)));
}

void EventManager::Unsubscribe(Scene& scene, EventName eventName, const Listener& l) {
  EventManager* m = Instance(scene);
  if (!m) return;
  auto& e = m->_eventDictionary[eventName.index()];
  if (!e) return;
  std::erase_if(e->listeners, [&](const auto& x) { return x->SameAs(l); });
}

void EventManager::Hold(Scene& scene) { ++scene.Shared<BusSlot>().holds; }

void EventManager::Release(Scene& scene) {
  auto& slot = scene.Shared<BusSlot>();
  if (slot.holds == 0 || --slot.holds > 0) return;
  // A listener may send (or hold) in turn; what it sends joins the end.
  while (!slot.held.empty() && slot.holds == 0) {
    auto held = std::move(slot.held.front());
    slot.held.erase(slot.held.begin());
    SendEvent(scene, held.first, std::move(held.second));
  }
}

void EventManager::Drop(Scene& scene) {
  auto& slot = scene.Shared<BusSlot>();
  if (slot.holds == 0 || --slot.holds > 0) return;
  slot.held.clear();
}

void EventManager::SendEvent(Scene& scene, EventName eventName, EventArgs parameters) {
  if (auto& slot = scene.Shared<BusSlot>(); slot.holds > 0) {
    slot.held.emplace_back(eventName, std::move(parameters));
    return;
  }
  EventManager* m = Instance(scene);
  if (!m) return;
  auto& e = m->_eventDictionary[eventName.index()];
  if (!e) return;
  parameters.event_ = eventName;
  parameters.scene_ = &scene;
  // The listeners registered when the send began; changes count from the next send.
  auto snapshot = e->listeners;
  for (const auto& l : snapshot) {
    // A receiver destroyed while subscribed is never called again.
    if (l->receiver) l->call(parameters);
  }
  // Listeners whose receivers are gone are dropped; the entry itself stays.
  std::erase_if(e->listeners, [](const auto& x) { return !x->receiver; });
}

size_t EventManager::ListenerCount(EventName eventName) const {
  const auto& e = _eventDictionary[eventName.index()];
  if (!e) return 0;
  return static_cast<size_t>(std::count_if(e->listeners.begin(), e->listeners.end(),
                                           [](const auto& l) { return bool(l->receiver); }));
}

void EventManager::Describe(Fields& f) const {
  std::vector<std::string> names;
  for (const EventName& name : EventNames::kAll) {
    if (!HasEvent(name)) continue;
    names.push_back(std::string(name.text()) + " (" + std::to_string(ListenerCount(name)) + ")");
  }
  std::sort(names.begin(), names.end());
  f.Add("events", std::move(names));
}

namespace detail {

namespace {
// In the order of EventArg's kinds.
constexpr std::array<std::string_view, std::variant_size_v<EventArg>> kKindNames{
    "a string", "an int", "a float", "a bool", "an object", "a component", "a list of components"};
}  // namespace

void ReportArgument(const EventArgs& args, size_t i, size_t expectedKind) {
  // Arguments handed to a handler directly were sent in no scene.
  Scene* scene = args.scene();
  if (!scene || !args.event()) return;
  std::string line = "event \"" + std::string(args.event()->text()) + "\": argument " + std::to_string(i);
  line += i < args.size() ? " is " + std::string(kKindNames[args[i].index()]) : std::string(" is missing");
  line += ", expected " + std::string(kKindNames[expectedKind]);
  scene->ReportFault(std::move(line));
}

}  // namespace detail

}  // namespace cove
