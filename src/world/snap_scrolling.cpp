// The snapping page strip: page positions, nearest-page choice and the
// per-physics-step settling glide.
#include "world/snap_scrolling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/event_manager.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"

namespace cove {

void SnapScrolling::Start() {
  contentRect_ = &transform();
  pansPos_.clear();
  pansPos_.reserve(pans.size());
  // A missing page keeps its slot so that indices still match the pages.
  for (const auto& p : pans) pansPos_.push_back(p ? -p->transform().localPosition().x : 0.0f);
}

void SnapScrolling::Scrolling(bool scroll) {
  isScrolling_ = scroll;
  if (scroll && scrollRect) scrollRect->inertia = true;
  if (!contentRect_ || pansPos_.empty()) return;
  const float x = contentRect_->anchoredPosition().x;
  if (scroll) {
    dragFrom_ = static_cast<int32_t>(Nearest(x));
    released_ = false;
    return;
  }
  if (isSet_) return;
  // A swipe turns one page, in the way it went, however fast: coasting on
  // would carry the strip past the next page. A slow drag that ends nearer
  // another page, no further than the next one, settles there.
  const float v = scrollRect ? scrollRect->velocity().x : 0.0f;
  auto target = static_cast<int32_t>(Nearest(x));
  if (target == dragFrom_ && std::abs(v) > kSettleSpeed) target += v < 0 ? 1 : -1;
  const auto last = static_cast<int32_t>(pansPos_.size()) - 1;
  target = std::clamp(target, std::max(dragFrom_ - 1, 0), std::min(dragFrom_ + 1, last));
  if (scrollRect) scrollRect->inertia = false;
  selectedPanID_ = target;
  released_ = true;
  EventManager::SendEvent(scene(), EventNames::kSnapScrolling, {selectedPanID_});
}

size_t SnapScrolling::Nearest(float x) const {
  size_t nearest = 0;
  for (size_t i = 1; i < pansPos_.size(); ++i) {
    // Strictly nearer only: on a tie the lower index stays.
    if (std::abs(x - pansPos_[i]) < std::abs(x - pansPos_[nearest])) nearest = i;
  }
  return nearest;
}

void SnapScrolling::SetPan(int32_t id) {
  // An index without a page would glide the strip nowhere; it is ignored.
  if (id < 0 || static_cast<size_t>(id) >= pans.size()) return;
  selectedPanID_ = id;
  isSet_ = true;
}

void SnapScrolling::SetPan() {
  if (pansPos_.empty() || !contentRect_) return;
  selectedPanID_ = static_cast<int32_t>(Nearest(contentRect_->anchoredPosition().x));
  EventManager::SendEvent(scene(), EventNames::kSnapScrolling, {selectedPanID_});
}

void SnapScrolling::FixedUpdate() {
  if (pansPos_.empty() || !contentRect_) return;
  const float v = scrollRect ? std::abs(scrollRect->velocity().x) : 0.0f;
  const float x = contentRect_->anchoredPosition().x;
  if (!isScrolling_ && (x >= pansPos_.front() || x <= pansPos_.back() || v < kSettleSpeed)) {
    if (scrollRect) scrollRect->inertia = false;
    // The release chose the page already.
    if (!isSet_ && !released_) SetPan();
  }
  if (v > kSettleSpeed || isScrolling_) return;
  if (selectedPanID_ < 0 || static_cast<size_t>(selectedPanID_) >= pansPos_.size()) return;
  // The same smooth-step share of the remaining way at every step.
  const float t = std::clamp(snapSpeed * static_cast<float>(Scene::kFixedDelta), 0.0f, 1.0f);
  const float s = 3 * t * t - 2 * t * t * t;
  const float target = pansPos_[static_cast<size_t>(selectedPanID_)];
  contentVector_ = Vec2{x + (target - x) * s, contentVector_.y};
  contentRect_->SetAnchoredPosition(contentVector_);
}

void SnapScrolling::Describe(Fields& f) const {
  f.Add("selectedPanID", selectedPanID_);
  f.Add("isScrolling", isScrolling_);
  f.Add("isSet", isSet_);
  std::vector<std::string> pos;
  for (float p : pansPos_) pos.push_back(std::to_string(p));
  f.Add("pansPos", std::move(pos));
}

}  // namespace cove
