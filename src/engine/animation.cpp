// Clip time keeping.
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

Vec2 Animation::CurrentPosition() const { return transform().anchoredPosition(); }

// Blends from the place Play noted to the clip's target: from x 100 to 300, t 0.25 gives 150. A
// clip without a pose leaves the object where it is.
void Animation::Pose(float t) {
  auto it = poses_.find(playing_);
  if (it == poses_.end()) return;
  t = std::clamp(t, 0.0f, 1.0f);
  transform().SetAnchoredPosition(poseFrom_ + (it->second - poseFrom_) * t);
}

void Animation::Update() {
  if (playing_.empty()) return;
  time_ += scene().deltaTime();
  const float length = ClipLength(playing_);
  // A last frame that overshoots is clamped to the target. This must come before Stop, which
  // clears the name Pose looks the target up by.
  Pose(length > 0 ? time_ / length : 1.0f);
  if (time_ >= length) Stop();
}


namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
}  // namespace

// Every motion is an offset from this resting pose, never from the last frame, so errors do not
// add up.
void AmbientMotion::Awake() {
  restPosition_ = transform().localPosition();
  restAngles_ = transform().localEulerAngles();
  graphic_ = gameObject().GetComponent<Graphic>();
  if (graphic_) restAlpha_ = graphic_->color.a;
  for (const GameObject* o = &gameObject(); o && !inWorld_; o = o->parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>()) inWorld_ = c->worldSpace;
  }
}

AmbientMotionSwitch& AmbientMotion::Switch() const {
  if (!switch_) switch_ = &scene().Shared<AmbientMotionSwitch>();
  return *switch_;
}

bool AmbientMotion::OutOfView() const {
  if (!inWorld_) return false;
  AmbientMotionSwitch& s = Switch();
  // The first motion to ask in a frame reads the camera; the others reuse its answer.
  if (s.viewFrame != scene().frameCount()) {
    s.viewFrame = scene().frameCount();
    const Camera* camera = Camera::Main(scene());
    s.hasView = camera != nullptr;
    if (camera) s.view = camera->ViewRect();
  }
  if (!s.hasView) return false;
  // Out of view by more than the motion's own reach (its size and how far
  // it travels), so nothing stops where a player could see it.
  bool placed = placedMove_.x == move.x && placedMove_.y == move.y && !placedBy_.empty();
  size_t k = 0;
  for (const RectTransform* t = &transform(); placed && t; t = t->parent(), ++k) {
    // The cached place holds only while each transform up the chain is the same one with the same
    // stamp. The size check below catches a chain that has become shorter.
    placed = k < placedBy_.size() && placedBy_[k].transform == t && placedBy_[k].stamp == t->editStamp();
  }
  if (!placed || k != placedBy_.size()) {
    const Affine m = transform().LocalToWorld();
    const Rect& r = transform().rect();
    // The root of the determinant is the average scale: doubling both axes gives 4, so 2. A move
    // of 30 and a size of 50 then reach 160.
    const float scale = std::sqrt(std::abs(m.Determinant()));
    placedReach_ = (std::max(std::abs(move.x), std::abs(move.y)) + std::max(r.width, r.height)) * scale;
    placedAt_ = m.Apply({0, 0});
    placedMove_ = move;
    placedBy_.clear();
    for (const RectTransform* t = &transform(); t; t = t->parent()) placedBy_.push_back({t, t->editStamp()});
  }
  const float reach = placedReach_;
  const Vec2 p = placedAt_;
  const Rect& v = s.view;
  return p.x < v.x - reach || p.x > v.xMax() + reach || p.y < v.y - reach || p.y > v.yMax() + reach;
}

// Forgets the waits and the still pose, so a motion shown again is checked and placed at its next
// update.
void AmbientMotion::OnEnable() {
  rested_ = false;
  waitUntil_ = 0;
  lookAgain_ = 0;
}

// The whole cycles are dropped in double, before the result narrows to float: t 7, period 3 and
// phase 0.5 give 2.83, so 0.83.
float AmbientMotion::CycleAt(double t) const {
  if (period <= 0) return 0;
  const double u = t / period + phase;
  return static_cast<float>(u - std::floor(u));
}

// The end hour is excluded. From 18 to 6, hours 23 and 3 pass and 6 does not; equal hours inside
// the day show nothing.
bool AmbientMotion::ShownAtHour(int hour) const {
  if (fromHour <= 0 && toHour >= 24) return true;
  if (fromHour <= toHour) return hour >= fromHour && hour < toHour;
  return hour >= fromHour || hour < toHour;
}

void AmbientMotion::Update() {
  const bool still = !Switch().on;
  if (!still) {
    // Out of view it looks again only now and then; the camera cannot cross
    // its reach in that many frames.
    const long long frame = scene().frameCount();
    if (frame < waitUntil_) return;
    // In view it asks again as seldom: leaving the view by more than its
    // reach, it moves on a few frames where no one sees it.
    if (frame >= lookAgain_) {
      if (OutOfView()) {
        waitUntil_ = frame + kViewCheckFrames;
        return;
      }
      lookAgain_ = frame + kViewCheckFrames;
    }
  }
  // The hour only once the motion is due: most calls end above, out of view.
  const bool timed = fromHour > 0 || toHour < 24;
  const int hour = timed ? scene().clock().Now().Hour() : -1;
  // A change of hour lets one more pass through, so a timed motion held still is shown or hidden
  // on the hour. Untimed ones keep -1 and stay at rest.
  if (still && rested_ && hour == lastHour_) return;
  Apply(CycleAt(scene().time()), still);
  // Has to follow Apply, which writes the alpha afresh on each pass and so brings the graphic back
  // when its hours return.
  if (timed && !ShownAtHour(hour) && graphic_) graphic_->color.a = 0;
  rested_ = still;
  lastHour_ = hour;
}

void AmbientMotion::Apply(float u, bool still) {
  RectTransform& t = transform();
  float alpha = restAlpha_;
  switch (kind) {
    case Kind::Sway:
      t.SetLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + (still ? 0 : angle * std::sin(kTau * u))});
      break;
    case Kind::Bob: {
      const float s = still ? 0 : std::sin(kTau * u);
      t.SetLocalPosition({restPosition_.x + move.x * s, restPosition_.y + move.y * s, restPosition_.z});
      break;
    }
    case Kind::Travel: {
      // A still screen shows none of what passes by.
      const float d = duty > 0 ? duty : 1;
      // Progress within the visible part: with duty 0.25, u 0.1 is 0.4 of the way, and from u 0.25
      // on it is hidden at rest.
      const float s = u / d;
      if (still || s >= 1) {
        alpha = 0;
        t.SetLocalPosition(restPosition_);
      } else {
        // Zero at both ends and full halfway, so the jump back to the start is not seen.
        alpha *= std::sin(kPi * s);
        t.SetLocalPosition({restPosition_.x + move.x * s, restPosition_.y + move.y * s, restPosition_.z});
      }
      break;
    }
    case Kind::Pulse:
      // The sine is mapped to 0..1, then to low..1: with low 0.4, alpha is scaled by 0.7 at u 0, 1
      // at 0.25 and 0.4 at 0.75.
      if (!still) alpha *= low + (1 - low) * (0.5f + 0.5f * std::sin(kTau * u));
      break;
    case Kind::Blink:
      if (still || u >= duty) alpha = 0;
      break;
  }
  if (graphic_) graphic_->color.a = alpha;
}

void AmbientMotion::Describe(Fields& f) const {
  f.Add("period", period);
  f.Add("still", rested_);
}

// Names match exactly, case included; out is left untouched when none does.
bool ParseAmbientKind(const std::string& name, AmbientMotion::Kind& out) {
  static const std::pair<const char*, AmbientMotion::Kind> kinds[] = {
      {"sway", AmbientMotion::Kind::Sway}, {"bob", AmbientMotion::Kind::Bob},
      {"travel", AmbientMotion::Kind::Travel}, {"pulse", AmbientMotion::Kind::Pulse},
      {"blink", AmbientMotion::Kind::Blink}};
  for (const auto& [n, k] : kinds) {
    if (name == n) {
      out = k;
      return true;
    }
  }
  return false;
}

}  // namespace cove
