// Scene objects: hierarchy changes and activation.
#include "engine/game_object.h"

#include <algorithm>
#include <typeinfo>

#include "engine/canvas.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

// Keeps the object tree consistent while objects are activated, moved, given components and
// destroyed. A parent owns its children through unique pointers, and a child points back without
// owning. Activation changes and moves end in a refresh that compares the cached active flags of
// the subtree with the new state and has the scene wake or quiet the components that are affected.
// Component kinds are also noted on the ancestors, so that tree walks can skip whole branches.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActivation();
}

// Walks the subtree parent first, since a child's state depends on its parent's new one, and lists
// only the objects whose cached flag flips. Calling it again with nothing changed yields two empty
// lists.
void GameObject::CollectActivationChange(bool parentActive, std::vector<GameObject*>& became,
                                         std::vector<GameObject*>& left) {
  bool now = parentActive && activeSelf_ && !destroyed_ && !pending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    (now ? became : left).push_back(this);
  }
  for (auto& c : children_) c->CollectActivationChange(now, became, left);
}

void GameObject::RefreshActivation() {
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : false;
  std::vector<GameObject*> became, left;
  CollectActivationChange(parentActive, became, left);
  // Flags first, then callbacks, so that a callback sees the whole subtree in
  // its new state. A callback may change activation again; each component
  // checks its object's state just before it is called.
  std::vector<Ref<GameObject>> keep;
  // Callbacks may destroy objects on the list, so it is held through Refs and each entry is tested
  // again before use.
  for (auto* o : left) keep.emplace_back(o);
  for (auto& r : keep) {
    if (!r || r->activeInHierarchy_) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) scene_.GoQuiet(*r->components_[i]);
  }
  keep.clear();
  for (auto* o : became) keep.emplace_back(o);
  for (auto& r : keep) {
    if (!r || !r->activeInHierarchy_) continue;
    // Indexed, with the size read again each time, because a callback may add a component and
    // reallocate the vector, which would invalidate iterators.
    for (size_t i = 0; i < r->components_.size(); ++i) {
      if (!r || !r->activeInHierarchy_) break;
      scene_.ComeAlive(*r->components_[i]);
    }
  }
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = siblingIndex();
  // Out-of-range requests go to the nearest end. The vector cannot be empty here, since it holds
  // this object.
  int to = std::clamp(i, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  // The target is the final index, counted after the removal: moving A to 2 in A B C D leaves B C
  // D, then gives B C A D.
  s.insert(s.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (!newParent) newParent = scene_.root_.get();
  // Moving an object under itself or its own descendant would cut the subtree off from the root in
  // an ownership cycle.
  if (newParent == parent_ || newParent == this || newParent->IsChildOf(*this)) return;
  if (RefusesChange("SetParent") || newParent->RefusesChange("SetParent of " + Path())) return;
  // The world pose must be read while the old parent is still in place; afterwards the same local
  // values would give a different result.
  Vec3 world = transform_.position();
  Vec3 worldEuler = transform_.eulerAngles();
  auto& from = parent_->children_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  transform_.ForgetPlacement();
  // The new ancestors learn of everything the moved subtree may hold. The old ones keep their
  // bits, which can cost a needless walk but never hides a component.
  parent_->NoteKindsAbove(kindsBelow_);
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetEulerAngles(worldEuler);
  }
  RefreshActivation();
}

GameObject& GameObject::CreateChild(std::string name) { return scene_.CreateObject(std::move(name), this); }

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name && !c->destroyed_) return c.get();
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  // For "a/b/c" the head is "a" and the rest "b/c", and so on down; a missing step makes the
  // pointer null and ends the loop. An empty path returns this object.
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    at = at->FindChild(head);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> c, bool updates, bool fixedUpdates) {
  c->object_ = this;
  // Taken before the pointer is moved away, because c is null after that.
  Component& ref = *c;
  if (RefusesChange("AddComponent<" + c->TypeName() + ">")) {
    // Marked destroyed, the component can never count as active, and SetEnabled on it runs no
    // callback.
    c->destroyed_ = true;
    Park(std::move(c));
    return;
  }
  components_.push_back(std::move(c));
  if (ref.HandlesPointer()) kinds_ |= kTakesPointer;
  if (ref.HandlesDrag()) kinds_ |= kTakesDrag;
  if (typeid(ref) == typeid(Canvas)) kinds_ |= kCanvas;
  if (typeid(ref) == typeid(Modal)) kinds_ |= kModal;
  NoteKindsAbove(kinds_);
  scene_.Register(ref, updates, fixedUpdates);
  // Comes last, so that callbacks find the component already listed, its kinds noted and the scene
  // aware of it. On an inactive object this waits for a later refresh.
  if (activeInHierarchy_) scene_.ComeAlive(ref);
}

void GameObject::NoteKindsAbove(uint8_t kinds) {
  // Can stop at the first object that already has the bits, because its ancestors then have them
  // too. That holds only while bits are never cleared and each move passes them on.
  for (GameObject* o = this; o && (o->kindsBelow_ & kinds) != kinds; o = o->parent_) o->kindsBelow_ |= kinds;
}

bool GameObject::RefusesChange(std::string_view what) const {
  if (!tearingDown_) return false;
  scene_.Log(std::string(what) + " refused: " + Path() + " is being destroyed");
  return true;
}

void GameObject::Park(std::unique_ptr<Trackable> refused) { refused_.push_back(std::move(refused)); }

void GameObject::Destroy() {
  if (destroyed_ || this == scene_.root_.get()) return;
  scene_.MarkForDestroy(*this);
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : components_) c->destroyed_ = true;
  for (auto& ch : children_) ch->MarkDestroyed();
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o && o != scene_.root_.get(); o = o->parent_) {
    p = o->name_ + "/" + p;
  }
  return p;
}

}  // namespace cove
