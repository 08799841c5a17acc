// The base of every component: the engine's callbacks, the enabled flag and
// the timed routines the component owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class GameObject;
class RectTransform;
class Scene;

struct PointerEvent {
  Vec2 position;       // design-canvas units, y up
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event
  int pointerId = 0;
  // Counted by the handlers below that do nothing: when every handler of a
  // press and its release did nothing, the scene is as the press found it
  // and what lies under the finger need not be tested again.
  mutable int untouched = 0;
};

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  // These three are defined inline in game_object.h: they are asked
  // millions of times a played hour.
  inline RectTransform& transform() const;
  inline Scene& scene() const;

  // The behaviour's own switch; updates and callbacks run only while it is on
  // and the object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  inline bool isActiveAndEnabled() const;

  // The class name shown to tools (the driver's find and get).
  virtual std::string TypeName() const = 0;
  // The state fields tools show for this component.
  virtual void Describe(Fields&) const {}

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}

  // Pointer on this object (or a child without a handler of its own).
  // Both answers are the type's, never the state's: the object notes them
  // once, when the component is added.
  virtual bool HandlesPointer() const { return false; }
  // Drags go to the nearest object, from the one pressed upwards, whose
  // component takes drags (a scroll view under a button still scrolls).
  virtual bool HandlesDrag() const { return false; }
  // An override that calls this one does something all the same: it must not.
  virtual void OnPointerDown(const PointerEvent& e) { ++e.untouched; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent& e) { ++e.untouched; }
  virtual void OnPointerClick(const PointerEvent&) {}

  // A trigger area on this object began touching another.
  virtual void OnTriggerEnter(GameObject&) {}

  // App notifications.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  // Routines: start runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

// Declares the class name a component reports to tools.
#define COVE_COMPONENT(Name) \
  std::string TypeName() const override { return #Name; }

}  // namespace cove
