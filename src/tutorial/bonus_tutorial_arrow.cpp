// The tutorial arrow: its delayed appearance by the tutorial bonuses, and its
// removal.
#include "tutorial/bonus_tutorial_arrow.h"

#include <utility>

#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "model/tutorial_flags.h"

namespace cove {

// Keeps an arrow image beside the first surviving bonus of a list. Awake hides the image, PointAt
// stores the list and starts the delay, and Update picks the target afresh, moves the arrow and
// decides whether it shows. Once the ship tutorial flag is off, Update destroys the whole object.
bool BonusTutorialArrow::ShipTutorial() const { return TutorialFlags::Of(scene()).ShipTutorial(); }

void BonusTutorialArrow::Awake() {
  image_ = gameObject().GetComponent<Image>();
  // Nothing to point at until the tutorial bonuses are on the sea.
  if (image_) image_->SetEnabled(false);
}

void BonusTutorialArrow::PointAt(std::vector<Ref<GameObject>> bonuses) {
  bonuses_ = std::move(bonuses);
  delayOver_ = false;
  // A delay left from an earlier call would otherwise end first and show the arrow too soon for
  // the new list.
  StopAllRoutines();
  if (isActiveAndEnabled()) StartRoutine(Show());
}

Routine BonusTutorialArrow::Show() {
  co_await WaitSeconds(kShowDelay);
  delayOver_ = true;
}

GameObject* BonusTutorialArrow::Target() const {
  for (const Ref<GameObject>& b : bonuses_) {
    if (b && !b->destroyed()) return b.get();
  }
  return nullptr;
}

void BonusTutorialArrow::StandBy(const GameObject& bonus) {
  RectTransform& t = transform();
  const Vec2 at = bonus.transform().WorldRect().center();
  const RectTransform* parent = t.parent();
  Vec2 world{at.x + offset.x, at.y + offset.y};
  if (parent) {
    // The offset is measured in the parent's units.
    const Affine toWorld = parent->LocalToWorld();
    // With an unrotated parent at the origin scaled by 2, a bonus at (400, 600) is (200, 300)
    // locally; the default offset makes that (200, 170), or (400, 340) in the world.
    const Vec2 local = toWorld.Inverse().Apply(at);
    world = toWorld.Apply({local.x + offset.x, local.y + offset.y});
  }
  t.SetPosition({world, t.position().z});
}

void BonusTutorialArrow::Update() {
  if (!ShipTutorial()) {
    gameObject().Destroy();
    return;
  }
  GameObject* target = Target();
  if (target) StandBy(*target);
  // Set on each update, so the arrow hides again when the last bonus is gone.
  if (image_) image_->SetEnabled(delayOver_ && target != nullptr);
}

void BonusTutorialArrow::Describe(Fields& f) const {
  f.Add("ShipTutorial", ShipTutorial());
  f.Add("shown", image_ != nullptr && image_->enabled());
  const GameObject* target = Target();
  f.Add("target", target ? target->Path() : std::string{});
}

}  // namespace cove
