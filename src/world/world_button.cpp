// The world panel: gating by level, the face flip, the list spacing, closing
// on a release elsewhere, and the map scroll with its highlight.
#include "world/world_button.h"

#include "engine/sound.h"
#include "core/game_sounds.h"
#include <cmath>
#include <limits>

#include "core/island.h"
#include "world/scroll_manager.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace cove {

namespace {

// Nearest integer, halves to the even neighbour; false when the value has no
// int (NaN, infinite or out of range), which would otherwise be undefined.
bool RoundHalfEven(float v, int32_t& out) {
  if (!std::isfinite(v)) return false;
  const double d = static_cast<double>(v);
  const double lo = std::floor(d);
  const double frac = d - lo;
  double r = lo;
  if (frac > 0.5) {
    r = lo + 1;
  } else if (frac == 0.5) {
    // A half goes to the even side: 2.5 has lo 2, which is even, and gives 2; 3.5 has lo 3 and
    // gives 4; -0.5 has lo -1 and gives 0.
    r = std::fmod(lo, 2.0) == 0 ? lo : lo + 1;
  }
  // Compared as doubles, which hold both int32 limits exactly, so the cast below stays in range.
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(r);
  return true;
}

}  // namespace

void WorldButton::Awake() { island_ = &Island::Instance(scene()); }

void WorldButton::Start() {
  CheckLevel();
  // Once the button is active there is no unlock left to wait for, so only a hidden or absent
  // button listens for level-ups.
  const bool shown = btn && btn->gameObject().activeSelf();
  if (!shown) Subscribe();
}

void WorldButton::Subscribe() {
  if (subscribed_) return;
  // CheckLevel is overloaded; the cast picks the one that takes the event arguments.
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this,
                          static_cast<void (WorldButton::*)(const EventArgs&)>(&WorldButton::CheckLevel));
  subscribed_ = true;
}

void WorldButton::Unsubscribe() {
  // CheckLevel also calls this from Start, before anything was subscribed.
  if (!subscribed_) return;
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this,
                            static_cast<void (WorldButton::*)(const EventArgs&)>(&WorldButton::CheckLevel));
  subscribed_ = false;
}

void WorldButton::CheckLevel() {
  if (island_->Level() < unlockLevel) return;
  if (btn) btn->gameObject().SetActive(true);
  if (group) group->gameObject().SetActive(true);
  Unsubscribe();
}

void WorldButton::CheckLevel(const EventArgs&) { CheckLevel(); }

void WorldButton::Switch() {
  // Counts this press in advance, so that its own release, taken off in Update, leaves the count
  // at zero and does not fold the panel.
  ++click_;
  if (isOpened_) {
    Close();
  } else {
    Open();
  }
}

// One face narrows to nothing in the first half, then the other widens in the second: at 0.2 s
// each half takes 0.1 s.
void WorldButton::Flip(const Ref<GameObject>& from, const Ref<GameObject>& to) {
  const float half = switchDuration / 2;
  if (from) from->transform().SetLocalScale({1, 1, 1});
  if (to) to->transform().SetLocalScale({0, 1, 1});
  Tweens& tw = scene().tweens();
  if (from) {
    // The callbacks run after this call has returned, so they hold their own Ref and test it
    // again.
    Ref<GameObject> face = from;
    tw.LocalScale(*from, {0, 1, 1}, half).SetEase(Ease::Linear).OnComplete([face] {
      if (face) face->SetActive(false);
    });
  }
  Ref<GameObject> face = to;
  tw.DelayedCall(half, [this, face, half] {
    if (!face) {
      if (btn) btn->interactable = true;
      return;
    }
    face->SetActive(true);
    Ref<Button> button = btn;
    scene().tweens().LocalScale(*face, {1, 1, 1}, half).SetEase(Ease::Linear).OnComplete([button] {
      if (button) button->interactable = true;
    });
  }, &gameObject());
}

void WorldButton::StartSpacing(float spacing) {
  // Two routines writing the spacing at once would pull it both ways.
  if (switchRoutine_.IsRunning()) StopRoutine(switchRoutine_);
  switchRoutine_ = StartRoutine(SwitchGroup(spacing, switchDuration));
}

void WorldButton::Open() {
  Flip(closed, opened);
  isOpened_ = true;
  StartSpacing(spacingVector.x);
  PlaySound(scene(), GameSounds::kWindowOpen);
  EventManager::SendEvent(scene(), EventNames::kWorldOpened, {});
}

void WorldButton::Close() {
  Flip(opened, closed);
  isOpened_ = false;
  StartSpacing(spacingVector.y);
  PlaySound(scene(), GameSounds::kWindowClose);
}

Routine WorldButton::SwitchGroup(float spacing, float duration) {
  if (!group) co_return;
  // Starting from the present spacing lets a panel reversed halfway fold back without a jump.
  const float start = group->spacing;
  float t = 0;
  while (t < duration) {
    t += scene().deltaTime();
    if (group) group->spacing = Lerp(start, spacing, Clamp01(t / duration));
    co_await NextFrame();
  }
  // A zero duration still lands on the target.
  if (group) group->spacing = spacing;
  switchRoutine_ = RoutineHandle{};
}

float WorldButton::ContentHeight() const { return content ? content->transform().rect().height : 0.0f; }

void WorldButton::SelectIsland(int32_t id) {
  ++click_;
  SetColor(id);
  StartRoutine(ScrollTo(id, scrollDuration));
  if (stack) stack->ShowIsland(id);
}

Routine WorldButton::ScrollTo(int32_t id, float duration) {
  if (!content) co_return;
  // Holds off the highlight in Update, which would otherwise light up the islands passed on the
  // way.
  scrolling_ = true;
  const float startY = content->transform().anchoredPosition().y;
  // Islands lie a quarter of the content height apart: at height 4000, island 2 is at 2000. Update
  // divides by the same quarter to get the id back.
  const float finishY = ContentHeight() * (static_cast<float>(id) * 0.25f);
  float t = 0;
  while (t < duration) {
    t += scene().deltaTime();
    if (content) {
      RectTransform& c = content->transform();
      c.SetAnchoredPosition({c.anchoredPosition().x, Lerp(startY, finishY, Clamp01(t / duration))});
    }
    co_await NextFrame();
  }
  // The loop's last pass is clamped to 1 and lands on finishY; only a duration that skips the loop
  // needs this.
  if (duration <= 0 && content) {
    RectTransform& c = content->transform();
    c.SetAnchoredPosition({c.anchoredPosition().x, finishY});
  }
  scrolling_ = false;
}

void WorldButton::SetColor(int32_t id) {
  for (const auto& b : islandButtons) {
    if (b) b->normalColor = unselected;
  }
  // An id without a button leaves every button unselected.
  if (id >= 0 && static_cast<size_t>(id) < islandButtons.size() && islandButtons[static_cast<size_t>(id)]) {
    islandButtons[static_cast<size_t>(id)]->normalColor = selected;
  }
}

void WorldButton::Update() {
  // A press on one of the panel's buttons was counted before this frame's
  // check, so only a release elsewhere takes the count below zero.
  if (scene().pointerReleasedThisFrame()) {
    --click_;
    if (click_ < 0) {
      // Back to zero, or releases elsewhere would pile up and cancel out later presses on the
      // buttons.
      click_ = 0;
      if (isOpened_) Close();
    }
  }
  if (scrolling_ || !content) return;
  const float height = ContentHeight();
  // A map without a height has no island positions to follow.
  if (height == 0) return;
  int32_t id = 0;
  // At height 4000, y 1400 gives 1.4 and island 1, while y 1500 gives 1.5 and island 2.
  if (!RoundHalfEven(content->transform().anchoredPosition().y / height * 4, id)) return;
  id_ = id;
  // Colours are set only on a change; curId_ starts at -1, so island 0 also gets its highlight the
  // first time.
  if (id_ != curId_) {
    curId_ = id_;
    SetColor(curId_);
  }
}

// A panel destroyed before its unlock level is still subscribed.
void WorldButton::OnDestroy() { Unsubscribe(); }

void WorldButton::Describe(Fields& f) const {
  f.Add("unlockLevel", unlockLevel);
  f.Add("isOpened", isOpened_);
  f.Add("switching", switchRoutine_.IsRunning());
  f.Add("curId", curId_);
  f.Add("id", id_);
  f.Add("click", click_);
  f.Add("scrolling", scrolling_);
  f.Add("spacing", group ? group->spacing : 0.0f);
}

}  // namespace cove
