// The island picture steps, their save key, the island's growth and the
// change effects.
#include "world/island_sprite_controller.h"

#include <cmath>

#include "core/island.h"
#include "engine/animation.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "model/island_sprite_record.h"

namespace cove {

GameObject* IslandSpriteController::Alive(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g && !g->destroyed() ? g : nullptr;
}

int32_t IslandSpriteController::LastStep() const {
  return static_cast<int32_t>(std::min<size_t>(sprites.size(), INT32_MAX));
}

int32_t IslandSpriteController::IslandSpriteLevel() const {
  return IslandSpriteRecord::Of(scene(), islandNumber).step(LastStep());
}

void IslandSpriteController::Awake() {
  image_ = gameObject().GetComponent<Image>();
  HookIslandController();
}

void IslandSpriteController::HookIslandController() {
  if (hooked_) return;
  auto* ic = gameObject().GetComponent<IslandController>();
  if (!ic) return;
  hooked_ = true;
  if (ic->originalSize) return;  // the scene wired it already
  ic->originalSize = [self = Ref<IslandSpriteController>(this), ic = Ref<IslandController>(ic)] {
    if (self) return self->RestingSize();
    return ic ? ic->original() : Vec2{};
  };
}

Vec2 IslandSpriteController::RestingSize() const {
  // Nothing has grown before the first frame.
  if (!started()) return transform().sizeDelta();
  const double base = static_cast<double>(1.0f + sizeIncrease);
  const float k = static_cast<float>(std::pow(base, static_cast<double>(IslandSpriteLevel())));
  return original_ * k;
}

void IslandSpriteController::Start() {
  // An island controller added after this component was created.
  HookIslandController();
  original_ = transform().sizeDelta();
  ApplyGrowth();
  InitInfo();
  MakeEffect();
  if (GameObject* e = changeSpriteEffect()) e->SetActive(false);
}

void IslandSpriteController::InitInfo() {
  if (!image_ || sprites.empty()) return;
  const size_t step = static_cast<size_t>(IslandSpriteLevel());
  image_->sprite = step < sprites.size() ? sprites[step] : sprites.back();
  for (size_t i = 0; i < stepLife.size(); ++i) {
    if (stepLife[i]) stepLife[i]->SetActive(step > i);
  }
}

void IslandSpriteController::ApplyGrowth() { transform().SetSizeDelta(RestingSize()); }

void IslandSpriteController::MakeEffect() {
  if (!changeSpriteEffectPref) return;
  GameObject& e = scene().Instantiate(changeSpriteEffectPref, "ChangeSpriteEffect", &gameObject());
  e.transform().SetLocalScale(effectScale);
  changeSpriteEffect_ = &e;
}

void IslandSpriteController::ShowEffect() {
  GameObject* e = changeSpriteEffect();
  if (!e) return;
  // Showing an effect left on from an earlier burst would not play it again.
  if (e->activeSelf()) e->SetActive(false);
  e->SetActive(true);
}

bool IslandSpriteController::Step() {
  // The step never passes the last picture.
  IslandSpriteRecord& record = IslandSpriteRecord::Of(scene(), islandNumber);
  const int32_t step = record.step(LastStep());
  if (step >= static_cast<int32_t>(sprites.size())) return false;
  record.SetStep(step + 1);
  InitInfo();
  return true;
}

void IslandSpriteController::ChangeSprite() {
  const int32_t level = Island::Instance(scene()).Level();
  if (level < minLevel || level > maxLevel) return;
  if (IslandSpriteLevel() >= static_cast<int32_t>(sprites.size())) return;
  // Not on screen yet: the saved step moves, and the first frame sizes and
  // draws the island from it.
  if (!started() || !gameObject().activeInHierarchy()) {
    // A hidden island cannot run the show, but the step is still earned.
    if (Step() && started()) ApplyGrowth();
    return;
  }
  StopAllRoutines();
  StartRoutine(ChangeRoutine());
}

Routine IslandSpriteController::ChangeRoutine() {
  if (!changeSpriteEffect()) MakeEffect();
  if (GameObject* e = changeSpriteEffect()) e->SetActive(false);
  co_await WaitSeconds(0.1);

  if (!Step()) co_return;
  ShowEffect();
  Pulse();
  if (!changeSpriteText() && changeSpriteTextPref) {
    changeSpriteText_ = &scene().Instantiate(changeSpriteTextPref, "ChangeSpriteText", &gameObject());
  }
  ApplyGrowth();
  co_await WaitSeconds(0.1);
}

void IslandSpriteController::PlayEffect() {
  if (!changeSpriteEffect()) MakeEffect();
  ShowEffect();
  Pulse();
}

void IslandSpriteController::Pulse() {
  GameObject& o = gameObject();
  Tweens& tweens = scene().tweens();
  tweens.SizeDelta(o, RestingSize() * 1.2f, 0.08f);
  tweens.DelayedCall(
      0.1f,
      [self = Ref<IslandSpriteController>(this)] {
        if (self) self->scene().tweens().SizeDelta(self->gameObject(), self->RestingSize(), 0.08f);
      },
      &o);
}

void IslandSpriteController::Update() {
  GameObject* text = changeSpriteText();
  if (!text) return;
  // A text without an animation has nothing to wait for.
  auto* anim = text->GetComponent<Animation>();
  if (anim && anim->isPlaying()) return;
  text->Destroy();
  changeSpriteText_.reset();
}

void IslandSpriteController::Describe(Fields& f) const {
  f.Add("islandNumber", islandNumber);
  f.Add("minLevel", minLevel);
  f.Add("maxLevel", maxLevel);
  f.Add("sizeIncrease", sizeIncrease);
  f.Add("sprites", sprites);
  f.Add("IslandSpriteLevel", IslandSpriteLevel());
  f.Add("original.x", original_.x);
  f.Add("original.y", original_.y);
  f.Add("changeSpriteEffect", changeSpriteEffect() ? changeSpriteEffect()->Path() : std::string());
  f.Add("changeSpriteText", changeSpriteText() ? changeSpriteText()->Path() : std::string());
}

}  // namespace cove
