// A tutorial hint that stands by its target through the camera.
#include "tutorial/tutorial_hint.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui.h"

namespace cove {

namespace {

// Where the screen shows the centre of `o`, in design units.
Vec2 OnScreen(const GameObject& o) { return Canvas::ViewOf(o).Apply(o.transform().WorldRect().center()); }

GameObject* FindNamed(GameObject& under, const std::string& name) {
  for (const auto& child : under.children()) {
    if (child->destroyed()) continue;
    if (child->name() == name) return child.get();
    if (GameObject* deeper = FindNamed(*child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void TutorialHint::OnEnable() {
  // A routine, so that it runs after the frame's updates have moved the
  // camera and the targets.
  StartRoutine(Follow());
}

Routine TutorialHint::Follow() {
  for (;;) {
    Place();
    co_await NextFrame();
  }
}

bool TutorialHint::InView(const GameObject& o) const {
  if (o.destroyed() || !o.activeInHierarchy()) return false;
  const Vec2 at = OnScreen(o);
  if (!Screen::Shows(at)) return false;
  // Under an open window a finger cannot reach it: the hint waits.
  const GameObject* hit = scene().HitTest(at);
  return !hit || !hit->GetComponent<Modal>();
}

GameObject* TutorialHint::Target() const {
  for (const Ref<GameObject>& t : targets) {
    if (t && InView(*t)) return t.get();
  }
  if (!found_ && searchUnder && !searchName.empty()) found_ = FindNamed(*searchUnder, searchName);
  if (found_ && InView(*found_)) return found_.get();
  return nullptr;
}

void TutorialHint::Place() {
  GameObject* target = Target();
  if (target) {
    Vec2 from = offset;
    for (size_t i = 0; i < targets.size() && i < offsets.size(); ++i) {
      if (targets[i].get() == target) from = offsets[i];
    }
    const Vec2 screen = OnScreen(*target) + from;
    // Back from the screen into the hint's own world.
    const Vec2 world = Canvas::ViewOf(gameObject()).Inverse().Apply(screen);
    RectTransform& t = transform();
    t.SetPosition({world, t.position().z});
  }
  if (auto* image = gameObject().GetComponent<Image>()) image->SetEnabled(target != nullptr);
  // The stage's words wait with the hand: they ask for what a finger can
  // do now, never for a press under a window.
  if (GameObject* stage = gameObject().parent()) {
    for (const auto& sibling : stage->children()) {
      if (sibling.get() == &gameObject()) continue;
      if (auto* words = sibling->GetComponent<Text>()) words->SetEnabled(target != nullptr);
    }
  }
}

void TutorialHint::Describe(Fields& f) const {
  const GameObject* target = Target();
  f.Add("target", target ? target->Path() : std::string{});
}

}  // namespace cove
