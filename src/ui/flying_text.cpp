// Flying reward labels and their compact number text.
#include "ui/flying_text.h"

#include "core/island.h"
#include "core/island_levels.h"
#include "core/number_text.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

namespace {

// A label object's text: on the object itself, or the first one below it.
Text* LabelOf(GameObject* o) {
  if (!o) return nullptr;
  if (auto* t = o->GetComponent<Text>()) return t;
  return o->GetComponentInChildren<Text>(true);
}

void ShowIf(bool on, const Ref<GameObject>& o) {
  if (on && o) o->SetActive(true);
}

}  // namespace

std::string FlyingText::CheckRange(int32_t value) { return NumberText(value); }

void FlyingText::SetReward(int32_t value) {
  if (auto* t = LabelOf(rewardText.get())) t->text = "+" + CheckRange(value);
}

void FlyingText::SetExp(int32_t value) {
  if (auto* t = LabelOf(expText.get())) t->text = "+" + CheckRange(value);
}

void FlyingText::ApplyTierSprite() {
  if (sprites.size() < static_cast<size_t>(IslandLevels::kLevelTiers) || !expImage) return;
  const int32_t tier = IslandLevels::LevelTier(Island::Instance(scene()).Level());
  expImage->sprite = sprites[static_cast<size_t>(tier)];
}

void FlyingText::Start() {
  ShowIf(money, moneyText);
  ShowIf(speed, speedText);
  ShowIf(wheel, wheelText);
  ShowIf(reward, rewardText);
  if (exp) {
    ApplyTierSprite();
    ShowIf(true, expText);
  }
}

void FlyingText::Update() {
  // The label lives as long as its float-up animation; without one there is
  // nothing to wait for.
  auto* anim = gameObject().GetComponent<Animation>();
  if (!anim || !anim->isPlaying()) gameObject().Destroy();
}

void FlyingText::Describe(Fields& f) const {
  f.Add("money", money);
  f.Add("speed", speed);
  f.Add("wheel", wheel);
  f.Add("reward", reward);
  f.Add("exp", exp);
}

}  // namespace cove
