// The tap on a ship, the bonuses it sails through, and the pointer that
// counts down at the border while the ship is away.
#include "fleet/ship_click.h"

#include "engine/sound.h"
#include "core/game_sounds.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "core/island.h"
#include "core/number_text.h"
#include "engine/camera.h"
#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/physics.h"
#include "engine/screen.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/bonus_behavior.h"
#include "fleet/bonus_point.h"
#include "ui/flying_text.h"
#include "fleet/lifebuoy_receiver.h"

namespace cove {

namespace {

// The same bits: what was placed from these values holds.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr float kShowSeconds = 0.1f;
constexpr float kHideSeconds = 0.1f;
constexpr float kPointerOffAfter = 1.0f;
constexpr float kWakeOffAfter = 0.15f;
constexpr float kWakeOnAfter = 0.4f;
constexpr float kSideExtra = 1.5f;
constexpr float kEndExtra = 0.5f;
constexpr float kArrowSmall = 0.2f;

// Without a camera the view is the design canvas centred on the origin.
constexpr float kDesignHalfHeight = Screen::kDesignHeight / 2;
constexpr float kDesignAspect = Screen::kDesignWidth / Screen::kDesignHeight;

// A flying text line's label: on the line's object or the first one below it.
Text* LabelOf(const Ref<GameObject>& line) {
  if (!line) return nullptr;
  if (auto* t = line->GetComponent<Text>()) return t;
  return line->GetComponentInChildren<Text>(true);
}

void SetLine(const Ref<GameObject>& line, const std::string& text) {
  if (auto* label = LabelOf(line)) label->text = text;
}

}  // namespace

void ShipClick::Awake() {
  island_ = &Island::Instance(scene());
  camera_ = Camera::Main(scene());
}

void ShipClick::OnPointerClick(const PointerEvent&) {
  if (!ship) return;
  // Heard only when the tap sends the ship off.
  if (!ship->InRaid()) PlaySound(scene(), GameSounds::kSwitch);
  ship->BeginRaid();
  ship->SendStatistic();
}

void ShipClick::SwitchEmmiting() {
  if (trail) trail->emitting = !trail->emitting;
}

void ShipClick::SwitchEmmitingAfter(float seconds) {
  Ref<ShipClick> self(this);
  scene().tweens().DelayedCall(seconds, [self] {
    if (self) self->SwitchEmmiting();
  }, &gameObject());
}

void ShipClick::OnTriggerEnter(GameObject& other) {
  if (!ship) return;
  if (other.tag() == "Bonus" && !isTimerActive_) {
    PickUp(other);
  } else if (other.tag() == "Border" && !isTimerActive_) {
    LeaveScreen(other);
  } else if (other.tag() == "Border" && isTimerActive_ && other.name() == borderName_) {
    ComeBack();
  }
}

void ShipClick::PickUp(GameObject& bonus) {
  // Only a bonus the game knows pays, and only once: one that another ship
  // took in this same physics step is on its way out and reads as gone.
  auto* b = bonus.GetComponent<BonusBehavior>();
  if (!b || bonus.destroyed()) return;

  if (auto* point = bonus.GetComponentInParent<BonusPoint>()) point->active = false;
  if (auto* h = scene().haptics()) h->Play("light");
  FlyingText* text = nullptr;
  if (flyingText) {
    GameObject& label = scene().Instantiate(flyingText, "FlyingText", bonus.parent());
    label.transform().SetLocalPosition({0, 0, 0});
    text = label.GetComponentInChildren<FlyingText>(true);
  }

  std::string kind;
  if (b->bonusMaterial) {
    ship->rewardModifier += b->modifier;
    if (text) {
      text->exp = true;
      SetLine(text->expText, "+" + ship->reward().ToString());
    }
    kind = "Material";
  } else if (b->bonusMoney && islandController) {
    const BigDigit amount = islandController->Reward() * int32_t{5} * island_->Level();
    islandController->GenerateBonusMoney(amount);
    island_->ChangeMoney(amount);
    if (text) {
      text->money = true;
      SetLine(text->moneyText, "+" + amount.ToString());
    }
    kind = "Money";
  } else if (b->bonusMoney) {
    // Without an island there is nothing to pay from.
  } else if (b->bonusSpeed) {
    ship->raidTimeModifier += static_cast<float>(b->modifier);
    if (text) {
      text->speed = true;
      SetLine(text->speedText, "-" + NumberText(std::trunc(ship->RaidTime())) + "s");
    }
    kind = "Speed";
  } else if (auto* counter = dynamic_cast<LifebuoyReceiver*>(lifebuoys.get());
             b->bonusWheel && island_->Level() >= 2 && counter) {
    counter->AddLifebuoy();
    if (text) text->wheel = true;
    kind = "WheelSpin";
  }

  if (!kind.empty()) EventManager::SendEvent(scene(), EventNames::kBonusCollected, {ship->ShipName(), kind});
  bonus.Destroy();
}

void ShipClick::LeaveScreen(GameObject& border) {
  borderName_ = border.name();
  SwitchEmmitingAfter(kWakeOffAfter);
  const bool side = border.name() == "RightBorder" || border.name() == "LeftBorder";
  const float t = ship->RaidTime();
  const float T = t + (side ? kSideExtra : kEndExtra);
  // A ship sent out again before its last countdown ended gets a fresh one.
  if (pointerRoutine_) StopRoutine(pointerRoutine_);
  pointerRoutine_ = StartRoutine(Pointer(t, T, side));
}

void ShipClick::ComeBack() {
  borderName_.clear();
  SwitchEmmitingAfter(kWakeOnAfter);
  isTimerActive_ = false;
  // Closed until the raid coin is caught, which opens the area again.
  if (auto* area = gameObject().GetComponent<TriggerArea>()) area->SetEnabled(false);
}

Routine ShipClick::Pointer(float t, float T, bool side) {
  isTimerActive_ = true;
  clockShown_ = -1;
  if (pointer) pointer->SetActive(true);
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(Show(kShowSeconds));
  PlacePointer(side);

  float r = T;
  while (r > 0) {
    r -= scene().deltaTime();
    HoldPointer();
    if (clock) {
      const float shown = std::nearbyint(std::max(t * r / T + 0.45f, 1.0f));
      // The seconds change once a second: the text is made only then.
      if (shown != clockShown_ || clock->text.empty()) {
        clockShown_ = shown;
        clock->text = NumberText(shown);
      }
      clock->gameObject().transform().SetEulerAngles({0, 0, 0});
    }
    co_await NextFrame();
  }

  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(Hide(kHideSeconds));
  // It fades where it stood, and goes a second later.
  for (float e = 0; e < kPointerOffAfter; e += scene().deltaTime()) {
    HoldPointer();
    co_await NextFrame();
  }
  if (pointer) pointer->SetActive(false);
}

Vec2 ShipClick::ViewCentre() const {
  // The island's page fills the view when it is played; without an island
  // the view is centred on the world's origin.
  const GameObject* page = islandController ? islandController->gameObject().parent() : nullptr;
  return page ? page->transform().WorldRect().center() : Vec2{};
}

void ShipClick::PlacePointer(bool side) {
  const Vec3 here = transform().position();
  const Vec2 centre = ViewCentre();
  const Vec2 from{here.x - centre.x, here.y - centre.y};
  const float o = camera_ ? camera_->orthographicSize : kDesignHalfHeight;
  const float a = camera_ ? camera_->aspect() : kDesignAspect;
  if (side) {
    pointerPlace_ = {(from.x >= 0 ? 1.0f : -1.0f) * (o * a - pointerSideInset), from.y};
  } else {
    pointerPlace_ = {from.x, from.y > 0 ? o - pointerTopInset : pointerBottomInset - o};
  }
  pointerRotation_ = transform().eulerAngles();
  HoldPointer();
}

void ShipClick::HoldPointer() {
  if (!pointer) return;
  RectTransform& at = pointer->transform();
  const Vec2 centre = ViewCentre();
  const Vec2 to{centre.x + pointerPlace_.x, centre.y + pointerPlace_.y};
  bool held = !heldBy_.empty() && SameBits(heldAt_, to) && SameBits(heldRotation_, pointerRotation_);
  size_t k = 0;
  for (const RectTransform* t = &at; held && t; t = t->parent(), ++k) {
    held = k < heldBy_.size() && heldBy_[k].transform == t && heldBy_[k].stamp == t->editStamp();
  }
  if (held && k == heldBy_.size()) return;
  at.SetPosition({to.x, to.y, at.position().z});
  at.SetEulerAngles(pointerRotation_);
  heldAt_ = to;
  heldRotation_ = pointerRotation_;
  heldBy_.clear();
  for (const RectTransform* t = &at; t; t = t->parent()) heldBy_.push_back({t, t->editStamp()});
}

void ShipClick::SetArrow(float alpha, float scale) {
  if (!arrow) return;
  arrow->color = Color{color.r, color.g, color.b, alpha};
  arrow->gameObject().transform().SetLocalScale({scale, scale, 1});
}

Routine ShipClick::Show(float d) {
  SetArrow(0, kArrowSmall);
  for (float e = 0; e < d;) {
    co_await NextFrame();
    e += scene().deltaTime();
    const float f = std::min(e / d, 1.0f);
    SetArrow(f, Lerp(kArrowSmall, 1.0f, f));
  }
  SetArrow(1, 1);
  if (clock) clock->gameObject().SetActive(true);
}

Routine ShipClick::Hide(float d) {
  if (clock) clock->gameObject().SetActive(false);
  SetArrow(1, 1);
  for (float e = 0; e < d;) {
    co_await NextFrame();
    e += scene().deltaTime();
    const float f = std::min(e / d, 1.0f);
    SetArrow(1 - f, Lerp(1.0f, kArrowSmall, f));
  }
  SetArrow(0, kArrowSmall);
}

void ShipClick::Describe(Fields& f) const {
  f.Add("isTimerActive", isTimerActive_);
  f.Add("borderName", borderName_);
}

}  // namespace cove
