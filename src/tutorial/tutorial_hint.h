// TutorialHint: a pointing hint of a tutorial stage (a hand) that stands by
// what it points at, wherever the camera shows it, and is hidden while that
// is hidden or off the screen. It points at the first of its targets that is
// in view: a button inside a window first, then the control that opens the
// window, so one hand leads through both.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class TutorialHint : public Component {
 public:
  COVE_COMPONENT(TutorialHint)

  // Scene configuration. After `targets`, in order, the first object named
  // `searchName` under `searchUnder` (for what is made at run time, as a
  // ship's coin). `offset` is where the hint stands from its target's centre,
  // in design units on the screen.
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> searchUnder;
  std::string searchName;
  Vec2 offset{};
  // Where the hint stands from each of `targets`, in their order, so that it
  // never covers a target's words; a target without an entry takes `offset`.
  std::vector<Vec2> offsets;

  // The object pointed at now, or null when none is in view.
  GameObject* Target() const;

  void OnEnable() override;
  void Describe(Fields& f) const override;

 private:
  Routine Follow();
  void Place();
  bool InView(const GameObject& o) const;

  mutable Ref<GameObject> found_;  // the object found by name, kept once found
};

}  // namespace cove
