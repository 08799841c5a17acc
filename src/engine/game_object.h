// Scene objects: name, tag, layer, activation, parent and ordered children,
// owned components and the transform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

namespace cove {

class Scene;

class GameObject : public Trackable {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }

  // Activation: showing or hiding an object shows or hides its subtree.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int siblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this object under another parent (nullptr: the scene root).
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  // A new child; it joins the loop at the next step.
  GameObject& CreateChild(std::string name);
  GameObject* FindChild(std::string_view name) const;  // direct children only
  // "a/b/c" below this object.
  GameObject* Find(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;

  // Components. While the object is being destroyed (from its OnDisable or
  // OnDestroy) AddComponent, CreateChild and SetParent into or out of it are
  // refused with a log line; what they hand back is lifeless.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), UpdatesOf<T>(), FixedUpdatesOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
    for (auto& ch : children_) {
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // What kinds of component the object was ever given (a destroyed one still
  // counts): a quick "no" for the walks over every object that look for what
  // takes the pointer or starts a layer, most objects having none of them.
  enum Kind : uint8_t { kTakesPointer = 1, kTakesDrag = 2, kCanvas = 4, kModal = 8 };
  bool MayHave(Kind k) const { return (kinds_ & k) != 0; }
  // The same for the object and everything that ever lay below it.
  bool MayHaveBelow(uint8_t kinds) const { return (kindsBelow_ & kinds) != 0; }

  // Marks the object for removal at the end of the frame; from then on it
  // takes no part in the loop.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // Path from the root, names joined by "/".
  std::string Path() const;

 private:
  friend class Scene;
  friend class Component;

  template <class T>
  static constexpr bool UpdatesOf() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  }
  template <class T>
  static constexpr bool FixedUpdatesOf() {
    return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  }
  void Attach(std::unique_ptr<Component> c, bool updates, bool fixedUpdates);
  // During its own teardown an object takes no new component or child, and
  // none of its objects moves: the teardown is walking them. What is refused
  // is kept here, lifeless, and goes with the object, so the caller's
  // reference stays good as long as the object's would.
  bool RefusesChange(std::string_view what) const;
  void Park(std::unique_ptr<Trackable> refused);
  void RefreshActivation();
  void CollectActivationChange(bool parentActive, std::vector<GameObject*>& became,
                               std::vector<GameObject*>& left);
  void MarkDestroyed();

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool pending_ = false;  // being built by a template: not alive yet
  bool tearingDown_ = false;  // its OnDisable and OnDestroy calls are running
  uint8_t kinds_ = 0;
  uint8_t kindsBelow_ = 0;
  void NoteKindsAbove(uint8_t kinds);
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Trackable>> refused_;
  RectTransform transform_;
};

inline RectTransform& Component::transform() const { return object_->transform(); }
inline Scene& Component::scene() const { return object_->scene(); }
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_;
}
inline RectTransform* RectTransform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

}  // namespace cove
