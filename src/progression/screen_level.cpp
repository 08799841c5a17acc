// The island level screen.
#include "progression/screen_level.h"

#include "core/island.h"
#include "engine/animation.h"

namespace cove {

namespace {

constexpr int kFillSteps = 25;
constexpr double kFillStepSeconds = 0.04;

GameObject* BarObject(const Ref<GameObject>& progress) {
  return progress ? progress->child(0) : nullptr;
}

void Restart(Animation* a) {
  if (!a) return;
  a->Stop();
  a->Play();
}

}  // namespace

Island& ScreenLevel::island() const { return Island::Instance(scene()); }

bool ScreenLevel::InRange() const {
  const int32_t level = island().Level();
  return minLevel <= level && level <= maxLevel;
}

bool ScreenLevel::Full() const { return island().Exp() >= island().GetMaxExp(); }

void ScreenLevel::ShowButtonIfFull() {
  if (button && InRange() && Full()) button->SetActive(true);
}

// Every island counts its block of levels; outside the block the screen
// reads as complete. A screen for more levels than a block (the levels past
// the last island, which have no end) has nothing to count them out of, so
// it shows the level itself. Sizes are taken in 64 bits: a range that ends at
// the largest level must not wrap.
void ScreenLevel::ShowTitle() {
  if (!title) return;
  const int64_t level = island().Level();
  const int64_t size = int64_t{maxLevel} + 1 - minLevel;
  if (size > kBlock) {
    title->text = "Level " + std::to_string(level);
    return;
  }
  const int64_t shown = InRange() ? level - minLevel : size;
  title->text = "Level " + std::to_string(shown) + "/" + std::to_string(kBlock);
}

void ScreenLevel::Start() { ShowButtonIfFull(); }

void ScreenLevel::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kAddExp, this, &ScreenLevel::ShowFill);
  oldExp_ = island().Exp();
  ShowTitle();
}

void ScreenLevel::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kAddExp, this, &ScreenLevel::ShowFill);
  // Hiding the screen ends the fill routine; finish what it would have done
  // at its end, so the bar is not left half-shown and a full bar still gets
  // its button.
  if (filled_ && !gameObject().destroyed()) EndFill();
}

void ScreenLevel::LevelUp() {
  island().LevelUp();
  oldExp_ = BigDigit::zero;
}

void ScreenLevel::ShowFill(const EventArgs&) {
  ShowTitle();
  if (!InRange()) return;
  if (oldExp_ < island().GetMaxExp()) {
    // A new amount restarts the bar from where the running fill began.
    StopRoutine(fillRoutine_);
    fillRoutine_ = StartRoutine(Fill(oldExp_));
  } else {
    ShowButtonIfFull();
  }
}

Routine ScreenLevel::Fill(BigDigit start) {
  oldExp_ = island().Exp();
  filled_ = true;
  GameObject* bar = BarObject(progress);
  Animation* barAnim = bar ? bar->GetComponent<Animation>() : nullptr;
  GameObject* fillObject = bar ? bar->child(0) : nullptr;
  Ref<Image> fillImage = fillObject ? fillObject->GetComponent<Image>() : nullptr;
  if (bar) bar->SetActive(true);
  if (title) title->gameObject().SetActive(true);
  Restart(barAnim);
  Restart(title ? title->gameObject().GetComponent<Animation>() : nullptr);

  if (fillImage) {
    fillImage->SetFillAmount(start.EqualsZero() ? 0.0f : (start / island().GetMaxExp()).ToFloat());
  }
  for (int i = 0; i < kFillSteps; ++i) {
    // Read anew each step: the bar heads for whatever the experience is now.
    const Island& store = island();
    const BigDigit step = (store.Exp() - start) / (kFillSteps - 1);
    if (fillImage) fillImage->SetFillAmount(((start + step * i) / store.GetMaxExp()).ToFloat());
    co_await WaitSeconds(kFillStepSeconds);
  }
  EndFill();
}

void ScreenLevel::EndFill() {
  // Cleared first: hiding the bar may hide this screen too when it sits there.
  filled_ = false;
  if (GameObject* bar = BarObject(progress)) bar->SetActive(false);
  if (title) title->gameObject().SetActive(false);
  ShowButtonIfFull();
}

void ScreenLevel::Describe(Fields& f) const {
  f.Add("oldExp", BigField{oldExp_.Mantissa(), oldExp_.Exponent(), oldExp_.ToString()});
  f.Add("filled", filled_);
}

}  // namespace cove
