// The running scene: the object tree, the frame loop, routines, tweens, app
// notifications, pointer input, the platform services and the type-wide
// instances that belong to this run of the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/screen.h"
#include "engine/tween.h"

namespace cove {

class Preferences;
class LocalClock;
class Random;
class Haptics;
class AdsService;
class AnalyticsService;
class NotificationsService;
class SoundService;

// The platform services the game calls. The scene does not own them; all
// but the first three may be absent (null), and the game then does without.
struct Services {
  Preferences* prefs = nullptr;
  LocalClock* clock = nullptr;
  Random* random = nullptr;
  Haptics* haptics = nullptr;
  AdsService* ads = nullptr;
  AnalyticsService* analytics = nullptr;
  NotificationsService* notifications = nullptr;
  SoundService* sound = nullptr;
};

// Builds an object (its components and children) under the root it is given:
// the stand-in for a prefab.
using Template = std::function<void(GameObject& root)>;

class Scene {
 public:
  static constexpr double kFixedDelta = 0.02;
  // A long stall (a debugger, a slow disk) is not replayed as one huge frame.
  static constexpr double kMaxDelta = 1.0 / 3.0;
  // Pointer travel (design units) before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  explicit Scene(Services services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a whole object before it comes to life: no callback runs until the
  // template has returned, then the new subtree activates as one.
  GameObject& Instantiate(const Template& t, std::string name, GameObject* parent = nullptr);
  // Two-step building for loaders: an object made pending stays lifeless
  // (no callback runs in its subtree) until it is released; a pending object
  // can also be thrown away without any callback.
  GameObject& CreatePending(std::string name, GameObject* parent = nullptr);
  void Release(GameObject& pending);
  void Discard(GameObject& pending);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return root_->children(); }
  GameObject* Find(std::string_view path) const;  // "a/b/c" from the roots
  std::vector<GameObject*> FindByName(std::string_view name) const;  // active and inactive
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;  // active only
  // Pre-order walk of every object, inactive ones included.
  void ForEachObject(const std::function<void(GameObject&)>& f) const;
  // Live counts, for tests and tools that watch a long run for growth: the
  // objects ForEachObject visits, the routines not yet finished, and the
  // tweens still running.
  size_t objectCount() const;
  size_t routineCount() const;
  size_t tweenCount() const { return tweens_.ActiveCount(); }

  // A number never handed out before in this scene, for the transforms'
  // edit stamps.
  uint64_t NextEditStamp() { return ++editStamps_; }

  // The frame loop.
  void Step(double dt);
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  long long frameCount() const { return frame_; }
  long long fixedStepCount() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixed_; }

  // App notifications, delivered to every enabled component of an active object.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();

  // Pointer input, queued and handled at the start of the next step.
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);
  // A press the system took back (an edge swipe, a call): it ends as a
  // release would, a drag included, but never clicks.
  void PointerCancel(Vec2 p);
  // The object that takes the pointer at p (or, with dragsOnly, the one that
  // takes a drag there); null when none does.
  GameObject* HitTest(Vec2 p, bool dragsOnly = false) const;
  // The object a press on `o` goes to: `o` or its nearest ancestor with a
  // component that takes the pointer; null when none does.
  static GameObject* PointerHandlerOf(GameObject* o);
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  bool pointerHeld() const { return pointerHeld_; }

  // The cameras enabled on active objects, kept by the cameras themselves:
  // the main camera is looked for among these, not in the whole tree.
  std::vector<Ref<Component>>& enabledCameras() { return cameras_; }
  const std::vector<Ref<Component>>& enabledCameras() const { return cameras_; }

  Physics2D& physics() { return physics_; }
  const Physics2D& physics() const { return physics_; }
  Tweens& tweens() { return tweens_; }
  Screen& screen() { return screen_; }
  const Services& services() const { return services_; }
  Preferences& prefs() const { return *services_.prefs; }
  // Null when the platform has no such service.
  Haptics* haptics() const { return services_.haptics; }
  AdsService* ads() const { return services_.ads; }
  AnalyticsService* analytics() const { return services_.analytics; }
  NotificationsService* notifications() const { return services_.notifications; }
  SoundService* sound() const { return services_.sound; }
  LocalClock& clock() const { return *services_.clock; }
  Random& random() const { return *services_.random; }

  // One instance of T for this run of the game, made on first use.
  template <class T>
  T& Shared() {
    // Asked many times a frame: the instances made so far are looked up by
    // the address of their type's record first, which costs no hashing of
    // the type's name.
    const std::type_info* type = &typeid(T);
    for (const auto& [known, instance] : sharedSeen_) {
      if (known == type) return *static_cast<T*>(instance);
    }
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) {
      if constexpr (std::is_constructible_v<T, Scene&>) {
        slot = std::shared_ptr<void>(std::make_shared<T>(*this));
      } else {
        slot = std::shared_ptr<void>(std::make_shared<T>());
      }
      sharedOrder_.push_back(slot);
    }
    sharedSeen_.emplace_back(type, slot.get());
    return *static_cast<T*>(slot.get());
  }

  // Asks the program running this scene to drop it after the current frame
  // and start the game again over the store: `onStore` runs on the store
  // once this scene is gone, before the next one is built, so nothing of
  // this scene can write over it. A later request replaces an earlier one.
  void RequestRestart(std::function<void(Preferences&)> onStore);
  bool restartRequested() const { return restartRequested_; }
  // The request's work on the store, handed over once.
  std::function<void(Preferences&)> TakeRestart();

  // Log lines of the game (kept for tools, echoed by the front end).
  void Log(std::string line);
  const std::vector<std::string>& logLines() const { return log_; }
  void SetLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }
  // A fault of the game's own making (a sender and a receiver that disagree
  // on an event's arguments): logged in play, and handed to the fault handler
  // too when one is set, which is how the tests fail on one.
  void ReportFault(std::string line);
  void SetFaultHandler(std::function<void(const std::string&)> handler) { faultHandler_ = std::move(handler); }

 private:
  friend class GameObject;
  friend class Component;
  friend void detail::BeginWait(Routine::promise_type&, Wait);

  struct Slot {
    Component* c;
    std::weak_ptr<LifeToken> token;
  };

  void Register(Component& c, bool updates, bool fixedUpdates);
  void Unregister(Component& c);
  void QueueStart(Component& c);
  void ComeAlive(Component& c);
  void GoQuiet(Component& c);
  void MarkForDestroy(GameObject& o);
  void DestroyMarked();
  void RunStarts();
  void RunUpdates(std::vector<Slot>& list, bool fixed);
  void ResumeRoutines(bool fixedPhase);
  void Resume(const std::shared_ptr<RoutineState>& s);
  RoutineHandle StartRoutine(Component& owner, Routine r);
  void HandlePointer();
  void Broadcast(const std::function<void(Component&)>& f);
  void Compact(std::vector<Slot>& list);

  Services services_;
  std::unique_ptr<GameObject> root_;
  std::vector<Slot> updaters_;
  std::vector<Slot> fixedUpdaters_;
  std::vector<Slot> starts_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<GameObject*> doomed_;
  bool needsCompact_ = false;

  double time_ = 0;
  double fixedTime_ = 0;
  float deltaTime_ = 0;
  long long frame_ = 0;
  long long fixedSteps_ = 0;
  bool inFixed_ = false;

  struct PointerInput {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 p;
  };
  std::vector<PointerInput> pointerQueue_;
  Ref<GameObject> pressed_;
  Ref<GameObject> dragTarget_;
  Vec2 pressPos_{}, lastPos_{};
  bool dragging_ = false;
  bool pointerHeld_ = false;
  bool releasedThisFrame_ = false;

  std::vector<Ref<Component>> cameras_;
  Physics2D physics_;
  Tweens tweens_;
  Screen screen_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
  std::vector<std::shared_ptr<void>> sharedOrder_;
  std::vector<std::pair<const std::type_info*, void*>> sharedSeen_;
  uint64_t editStamps_ = 0;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> logSink_;
  std::function<void(const std::string&)> faultHandler_;
  bool restartRequested_ = false;
  std::function<void(Preferences&)> onRestart_;
};

}  // namespace cove
