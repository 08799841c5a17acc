// The frame loop and its bookkeeping.
#include "engine/scene.h"

#include <algorithm>
#include <limits>
#include <iostream>
#include <utility>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/layers.h"
#include "engine/ui.h"

namespace cove {

namespace detail {
void BeginWait(Routine::promise_type& p, Wait w) {
  Scene& s = *p.scene;
  w.frame = s.frame_;
  w.fixedStep = s.fixedSteps_;
  if (w.kind == WaitKind::Seconds) w.until = s.time_ + w.until;
  p.wait = std::move(w);
}
}  // namespace detail

bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineState* self = parent.promise().state;
  Component* owner = self ? self->owner : nullptr;
  if (!owner) return false;
  RoutineHandle h = owner->StartRoutine(std::move(child));
  auto st = h.State().lock();
  if (!st || st->finished || st->stopped) return false;
  Wait w;
  w.kind = WaitKind::Routine;
  w.child = st;
  detail::BeginWait(parent.promise(), std::move(w));
  return true;
}

Scene::Scene(Services services) : services_(services) {
  root_ = std::make_unique<GameObject>(*this, "");
  root_->activeInHierarchy_ = true;
  logSink_ = [](const std::string& line) { std::cerr << line << '\n'; };
}

Scene::~Scene() {
  // Tear down like a process that ends: no callbacks run. Routine frames go
  // first, since they may hold pointers into components.
  for (auto& s : routines_) {
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
  routines_.clear();
  root_.reset();
  sharedSeen_.clear();
  shared_.clear();
  while (!sharedOrder_.empty()) sharedOrder_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  if (!parent) parent = root_.get();
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *o;
  o->parent_ = parent;
  if (parent->RefusesChange("CreateChild(\"" + o->name_ + "\")")) {
    // Lifeless: marked destroyed, so it never wakes and refuses changes too.
    o->MarkDestroyed();
    o->tearingDown_ = true;
    parent->Park(std::move(o));
    return ref;
  }
  o->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->children_.push_back(std::move(o));
  return ref;
}

GameObject& Scene::CreatePending(std::string name, GameObject* parent) {
  GameObject& o = CreateObject(std::move(name), parent);
  o.pending_ = true;
  o.activeInHierarchy_ = false;
  return o;
}

void Scene::Release(GameObject& o) {
  o.pending_ = false;
  o.RefreshActivation();
}

void Scene::Discard(GameObject& o) {
  std::function<void(GameObject&)> quiet = [&](GameObject& g) {
    for (auto& c : g.components_) Unregister(*c);
    for (auto& ch : g.children_) quiet(*ch);
  };
  quiet(o);
  auto& sib = o.parent_->children_;
  std::erase_if(sib, [&](auto& p) { return p.get() == &o; });
}

GameObject& Scene::Instantiate(const Template& t, std::string name, GameObject* parent) {
  GameObject& o = CreatePending(std::move(name), parent);
  t(o);
  Release(o);
  return o;
}

GameObject* Scene::Find(std::string_view path) const { return root_->Find(path); }

void Scene::ForEachObject(const std::function<void(GameObject&)>& f) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    for (size_t i = 0; i < o.children_.size(); ++i) {
      GameObject& c = *o.children_[i];
      if (c.destroyed_) continue;
      f(c);
      walk(c);
    }
  };
  walk(*root_);
}

std::vector<GameObject*> Scene::FindByName(std::string_view name) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.name() == name) out.push_back(&o);
  });
  return out;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
  });
  return out;
}

void Scene::Register(Component& c, bool updates, bool fixedUpdates) {
  if (updates) updaters_.push_back({&c, c.Token()});
  if (fixedUpdates) fixedUpdaters_.push_back({&c, c.Token()});
}

void Scene::Unregister(Component& c) {
  for (auto* list : {&updaters_, &fixedUpdaters_, &starts_}) {
    for (auto& s : *list) {
      if (s.c == &c) s.c = nullptr;
    }
  }
  needsCompact_ = true;
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  starts_.push_back({&c, c.Token()});
}

void Scene::ComeAlive(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && c.object_->activeInHierarchy_ && !c.destroyed_) {
    c.OnEnable();
    QueueStart(c);
  }
}

void Scene::GoQuiet(Component& c) {
  // Hiding an object ends its components' routines, as on a phone engine.
  c.StopAllRoutines();
  if (c.awoken_ && c.enabled_) c.OnDisable();
}

void Scene::MarkForDestroy(GameObject& o) {
  o.MarkDestroyed();
  doomed_.push_back(&o);
}

void Scene::DestroyMarked() {
  while (!doomed_.empty()) {
    std::vector<Ref<GameObject>> batch(doomed_.begin(), doomed_.end());
    doomed_.clear();
    for (auto& r : batch) {
      GameObject* o = r.get();
      if (!o) continue;
      // A destroyed ancestor takes this one with it.
      bool ancestorDoomed = false;
      for (auto& other : batch) {
        if (other && other.get() != o && o->IsChildOf(*other)) ancestorDoomed = true;
      }
      if (ancestorDoomed) continue;
      std::vector<GameObject*> all;
      std::function<void(GameObject&)> gather = [&](GameObject& g) {
        all.push_back(&g);
        for (auto& ch : g.children_) gather(*ch);
      };
      gather(*o);
      // The callbacks below may reach back into the subtree; it refuses new
      // children and components until it is gone, and the walks go by index.
      for (auto* g : all) g->tearingDown_ = true;
      for (auto* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component& c = *g->components_[i];
          c.StopAllRoutines();
          if (g->activeInHierarchy_ && c.awoken_ && c.enabled_) c.OnDisable();
        }
      }
      for (auto* g : all) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component& c = *g->components_[i];
          if (c.awoken_) c.OnDestroy();
          Unregister(c);
        }
        g->activeInHierarchy_ = false;
      }
      tweens_.KillAll(*o);
      GameObject* parent = o->parent_;
      auto& sib = parent->children_;
      auto it = std::find_if(sib.begin(), sib.end(), [o](auto& p) { return p.get() == o; });
      if (it != sib.end()) sib.erase(it);
    }
  }
}

void Scene::Compact(std::vector<Slot>& list) {
  std::erase_if(list, [](const Slot& s) { return s.c == nullptr || s.token.expired(); });
}

void Scene::RunStarts() {
  // Components that come alive during this phase start here too.
  for (size_t i = 0; i < starts_.size(); ++i) {
    Slot s = starts_[i];
    if (!s.c || s.token.expired()) continue;
    Component& c = *s.c;
    if (c.started_ || c.destroyed_) {
      starts_[i].c = nullptr;
      continue;
    }
    if (!c.isActiveAndEnabled()) {  // queued again at its next activation
      c.startQueued_ = false;
      starts_[i].c = nullptr;
      continue;
    }
    c.started_ = true;
    c.startQueued_ = false;
    starts_[i].c = nullptr;
    c.Start();
  }
  std::erase_if(starts_, [](const Slot& s) { return s.c == nullptr || s.token.expired(); });
}

void Scene::RunUpdates(std::vector<Slot>& list, bool fixed) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].c;
    if (!c || list[i].token.expired()) continue;
    // isActiveAndEnabled, spelt out: this walk passes hundreds of slots a frame.
    if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_ || !c->object_->activeInHierarchy()) continue;
    if (fixed) {
      c->FixedUpdate();
    } else {
      c->Update();
    }
  }
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine r) {
  // A routine cannot run on a hidden or dying object.
  if (!owner.object_ || !owner.object_->activeInHierarchy_ || owner.destroyed_) return {};
  auto h = r.Release();
  if (!h) return {};
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = &owner;
  h.promise().scene = this;
  h.promise().state = s.get();
  routines_.push_back(s);
  std::erase_if(owner.routines_, [](auto& w) { return w.expired(); });
  owner.routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Scene::Resume(const std::shared_ptr<RoutineState>& s) {
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done()) s->finished = true;
  if ((s->finished || s->stopped) && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Scene::ResumeRoutines(bool fixedPhase) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Most routines are waiting: only one that resumes is held (its run may
    // grow the list under us).
    const RoutineState* s = routines_[i].get();
    if (!s->handle || s->finished || s->stopped || s->running) continue;
    if (!s->owner || s->owner->destroyed_) continue;
    const Wait& w = s->handle.promise().wait;
    bool ready = false;
    if (fixedPhase) {
      ready = w.kind == WaitKind::FixedStep && fixedSteps_ > w.fixedStep;
    } else {
      switch (w.kind) {
        case WaitKind::None: ready = true; break;
        case WaitKind::Frame: ready = frame_ > w.frame; break;
        case WaitKind::Seconds: ready = frame_ > w.frame && time_ >= w.until; break;
        case WaitKind::Until: ready = frame_ > w.frame && w.condition(); break;
        case WaitKind::While: ready = frame_ > w.frame && !w.condition(); break;
        case WaitKind::Routine: ready = !w.child || w.child->finished || w.child->stopped; break;
        case WaitKind::FixedStep: break;
      }
    }
    if (ready) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  std::erase_if(routines_, [](auto& s) { return !s->handle; });
}

void Scene::Broadcast(const std::function<void(Component&)>& f) {
  std::vector<Ref<Component>> all;
  ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy_) return;
    for (auto& c : o.components_) {
      if (c->awoken_ && c->enabled_ && !c->destroyed_) all.emplace_back(c.get());
    }
  });
  for (auto& r : all) {
    if (r) f(*r);
  }
}

void Scene::NotifyPause(bool paused) { Broadcast([&](Component& c) { c.OnApplicationPause(paused); }); }
void Scene::NotifyFocus(bool focused) { Broadcast([&](Component& c) { c.OnApplicationFocus(focused); }); }
void Scene::NotifyQuit() { Broadcast([](Component& c) { c.OnApplicationQuit(); }); }

void Scene::PointerDown(Vec2 p) { pointerQueue_.push_back({PointerInput::Down, p}); }
void Scene::PointerMove(Vec2 p) { pointerQueue_.push_back({PointerInput::Move, p}); }
void Scene::PointerUp(Vec2 p) { pointerQueue_.push_back({PointerInput::Up, p}); }
void Scene::PointerCancel(Vec2 p) { pointerQueue_.push_back({PointerInput::Cancel, p}); }

namespace {

bool ReactsToPointer(const GameObject& o) {
  for (auto& c : o.components()) {
    if (c->isActiveAndEnabled() && c->HandlesPointer()) return true;
  }
  return false;
}

// The object itself, or its nearest ancestor, that handles the pointer.
GameObject* Handler(GameObject* o) {
  for (; o; o = o->parent()) {
    if (ReactsToPointer(*o)) return o;
  }
  return nullptr;
}

GameObject* DragHandler(GameObject* o) {
  for (; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (c->isActiveAndEnabled() && c->HandlesDrag()) return o;
    }
  }
  return nullptr;
}

// Calls f on the object's handlers; answers how many it called.
template <class F>
int ForHandlers(GameObject* o, F f, bool drags = false) {
  if (!o) return 0;
  std::vector<Ref<Component>> list;
  for (auto& c : o->components()) {
    if (c->isActiveAndEnabled() && (drags ? c->HandlesDrag() : c->HandlesPointer())) {
      list.emplace_back(c.get());
    }
  }
  int called = 0;
  for (auto& r : list) {
    if (r && r->isActiveAndEnabled()) {
      f(*r);
      ++called;
    }
  }
  return called;
}

}  // namespace

// What may lie below an object that a hit test has to look at.
constexpr uint8_t kOtherTakersOrLayers = GameObject::kTakesPointer | GameObject::kTakesDrag | GameObject::kCanvas;

GameObject* Scene::PointerHandlerOf(GameObject* o) { return Handler(o); }

GameObject* Scene::HitTest(Vec2 p, bool dragsOnly) const {
  // The topmost hit of each layer (later in tree order lies above), then the
  // topmost layer that has one: the order the renderer draws in.
  const Camera* camera = Camera::Main(*this);
  const Vec2 inWorld = camera ? camera->CanvasToWorld(p) : p;
  // What the walk knows of each object on the way down to the one it is at:
  // who takes a press or a drag there, and the world matrix, built from the
  // parent's when first needed. Asked object by object, each of these would
  // go up the whole chain of parents again.
  struct Level {
    GameObject* handler;
    GameObject* drag;
    bool placed;
    Affine world;
  };
  std::vector<Level> path;
  path.reserve(32);
  path.push_back({Handler(root_.get()), DragHandler(root_.get()), true, root_->transform_.LocalMatrix()});
  std::vector<const GameObject*> chain{root_.get()};
  chain.reserve(32);
  auto place = [&](size_t at) {
    size_t known = at;
    while (!path[known].placed) --known;
    for (size_t k = known + 1; k <= at; ++k) {
      const RectTransform& t = chain[k]->transform_;
      const Level& up = path[k - 1];
      path[k].world = up.world * t.LocalMatrix();
      path[k].placed = true;
    }
  };
  LayerWalk walk;
  std::vector<GameObject*> top;
  // The open modal that reaches furthest over the interface, if any.
  GameObject* coverer = nullptr;
  walk.Run(*this, [&](const GameObject& cref, size_t layer, bool throughCamera, size_t depth) {
    GameObject& c = const_cast<GameObject&>(cref);
    // Entries past `at` are left from an earlier branch and never read.
    const size_t at = depth + 1;
    if (path.size() <= at) {
      path.resize(at + 1);
      chain.resize(at + 1);
    }
    chain[at] = &c;
    bool pointer = false, drag = false;
    if (c.MayHave(GameObject::kTakesPointer) || c.MayHave(GameObject::kTakesDrag)) {
      for (auto& comp : c.components()) {
        if (!comp->isActiveAndEnabled()) continue;
        pointer |= comp->HandlesPointer();
        drag |= comp->HandlesDrag();
      }
    }
    Level& here = path[at];
    here.handler = pointer ? &c : path[at - 1].handler;
    here.drag = drag ? &c : path[at - 1].drag;
    here.placed = false;
    // Nothing above takes a press and nothing here or below ever could: no
    // part of this subtree can be hit.
    if (!path[at].handler && !path[at].drag &&
        !c.MayHaveBelow(GameObject::kTakesPointer | GameObject::kTakesDrag)) {
      return false;
    }
    if (top.size() <= layer) top.resize(layer + 1, nullptr);
    // An open modal covers the whole screen: what came before it is out of
    // reach.
    if (c.MayHave(GameObject::kModal)) {
      if (const Modal* m = c.GetComponent<Modal>(); m && m->IsOpen()) {
        top[layer] = &c;
        if (!coverer || m->coversInterfaceBelow > coverer->GetComponent<Modal>()->coversInterfaceBelow) coverer = &c;
        return true;
      }
    }
    // What would take the press first: most objects have no taker at all,
    // and the geometry below costs far more than asking.
    GameObject* h = dragsOnly ? nullptr : path[at].handler;
    if (!h) h = path[at].drag;
    if (!h) return true;
    // A hit here could only name the taker the layer has already: nothing
    // to learn, and nothing below either while no other taker and no layer
    // of its own can be there.
    if (top[layer] == h) {
      return std::any_of(c.children().begin(), c.children().end(),
                         [](const auto& below) { return below->MayHaveBelow(kOtherTakersOrLayers); });
    }
    const Vec2 q = throughCamera ? inWorld : p;
    place(at);
    const Rect r = c.transform().rect();
    const Affine& world = path[at].world;
    if (r.width > 0 && r.height > 0 && world.Determinant() != 0 && r.Contains(world.Inverse().Apply(q))) {
      top[layer] = h;
    }
    return true;
  });
  top.resize(walk.layers().size(), nullptr);
  const std::vector<size_t> order = walk.BottomToTop();
  const int covered = coverer ? coverer->GetComponent<Modal>()->coversInterfaceBelow : std::numeric_limits<int>::min();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Layer& l = walk.layers()[*it];
    // An interface layer under a world window's reach is passed over: the
    // press goes on to the window's own layer.
    if (!l.world && l.sortOrder < covered) continue;
    if (top[*it]) return top[*it];
  }
  return nullptr;
}

void Scene::HandlePointer() {
  releasedThisFrame_ = false;
  auto queue = std::move(pointerQueue_);
  pointerQueue_.clear();
  // A press whose handlers all did nothing, at its place in the queue: its
  // release right after at the same point finds what the press found.
  const PointerInput* quietDown = nullptr;
  for (const PointerInput& in : queue) {
    const PointerInput* before = std::exchange(quietDown, nullptr);
    PointerEvent e;
    e.position = in.p;
    e.pressPosition = pressPos_;
    e.delta = in.p - lastPos_;
    switch (in.kind) {
      case PointerInput::Down: {
        pointerHeld_ = true;
        pressPos_ = lastPos_ = in.p;
        e.pressPosition = in.p;
        e.delta = {};
        dragging_ = false;
        pressed_ = HitTest(in.p);
        if (ForHandlers(pressed_.get(), [&](Component& c) { c.OnPointerDown(e); }) == e.untouched) quietDown = &in;
        break;
      }
      case PointerInput::Move: {
        if (!pointerHeld_) break;
        lastPos_ = in.p;
        if (!pressed_) break;
        if (!dragging_ && (in.p - pressPos_).Length() > kDragThreshold) {
          dragging_ = true;
          dragTarget_ = DragHandler(pressed_.get());
          // A press on something that only takes taps (a button over the
          // sea) still drags what lies under it.
          if (!dragTarget_) dragTarget_ = HitTest(pressPos_, true);
          ForHandlers(dragTarget_.get(), [&](Component& c) { c.OnBeginDrag(e); }, true);
        }
        if (dragging_) ForHandlers(dragTarget_.get(), [&](Component& c) { c.OnDrag(e); }, true);
        break;
      }
      case PointerInput::Up:
      case PointerInput::Cancel: {
        if (in.kind == PointerInput::Cancel && !pointerHeld_) break;  // nothing pressed: nothing to end
        pointerHeld_ = false;
        releasedThisFrame_ = true;
        lastPos_ = in.p;
        GameObject* target = pressed_.get();
        if (dragging_) ForHandlers(dragTarget_.get(), [&](Component& c) { c.OnEndDrag(e); }, true);
        dragTarget_.reset();
        if (target) {
          const bool quiet = ForHandlers(target, [&](Component& c) { c.OnPointerUp(e); }) == e.untouched;
          const bool sameHit = before && before->p == in.p && quiet;
          // A click is a press and release on the same object without a drag.
          if (in.kind == PointerInput::Up && !dragging_ && (sameHit || HitTest(in.p) == target)) {
            ForHandlers(target, [&](Component& c) { c.OnPointerClick(e); });
          }
        }
        pressed_.reset();
        dragging_ = false;
        break;
      }
    }
  }
}

void Scene::Step(double dt) {
  dt = std::clamp(dt, 0.0, kMaxDelta);
  ++frame_;
  deltaTime_ = static_cast<float>(dt);
  time_ += dt;

  HandlePointer();

  inFixed_ = true;
  float frameDelta = deltaTime_;
  while (fixedTime_ + kFixedDelta <= time_ + 1e-9) {
    fixedTime_ += kFixedDelta;
    ++fixedSteps_;
    deltaTime_ = static_cast<float>(kFixedDelta);
    RunUpdates(fixedUpdaters_, true);
    physics_.Step(*this);
    ResumeRoutines(true);
  }
  deltaTime_ = frameDelta;
  inFixed_ = false;

  RunStarts();
  RunUpdates(updaters_, false);
  ResumeRoutines(false);
  tweens_.Update(deltaTime_);
  DestroyMarked();
  if (needsCompact_) {
    Compact(updaters_);
    Compact(fixedUpdaters_);
    needsCompact_ = false;
  }
}

size_t Scene::objectCount() const {
  size_t n = 0;
  ForEachObject([&](GameObject&) { ++n; });
  return n;
}

size_t Scene::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
    return s->handle && !s->finished && !s->stopped;
  }));
}

void Scene::RequestRestart(std::function<void(Preferences&)> onStore) {
  restartRequested_ = true;
  onRestart_ = std::move(onStore);
}

std::function<void(Preferences&)> Scene::TakeRestart() {
  restartRequested_ = false;
  return std::exchange(onRestart_, nullptr);
}

void Scene::Log(std::string line) {
  if (logSink_) logSink_(line);
  log_.push_back(std::move(line));
}

void Scene::ReportFault(std::string line) {
  if (faultHandler_) faultHandler_(line);
  Log(std::move(line));
}

}  // namespace cove
