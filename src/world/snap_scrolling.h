// SnapScrolling: makes a horizontal strip of pages settle on exactly one page
// once the player lets go, announces that page and glides the content to it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scroll_view.h"

namespace cove {

class RectTransform;

class SnapScrolling : public Component {
 public:
  COVE_COMPONENT(SnapScrolling)

  // Below this horizontal speed a released strip starts settling.
  static constexpr float kSettleSpeed = 400.0f;

  // Scene configuration.
  float snapSpeed = 0;
  Ref<ScrollView> scrollRect;
  std::vector<Ref<GameObject>> pans;  // the pages, in strip order

  // Bound to the strip's drag start (true) and end (false).
  void Scrolling(bool scroll);
  // Makes page id the target and keeps it until Unset().
  void SetPan(int32_t id);
  void Unset() { isSet_ = false; }
  // Chooses the page nearest to the content and announces it ("SnapScrolling").
  void SetPan();

  const std::vector<float>& pansPos() const { return pansPos_; }
  int32_t selectedPanID() const { return selectedPanID_; }
  bool isScrolling() const { return isScrolling_; }
  bool isSet() const { return isSet_; }

  void Start() override;
  void FixedUpdate() override;
  void Describe(Fields& f) const override;

 private:
  std::vector<float> pansPos_;
  RectTransform* contentRect_ = nullptr;
  Vec2 contentVector_{};
  int32_t selectedPanID_ = 0;
  bool isScrolling_ = false;
  bool isSet_ = false;  // the target came from outside: no nearest-page choice
  // The page the drag began on, and whether its release chose the target.
  int32_t dragFrom_ = 0;
  bool released_ = false;

  size_t Nearest(float x) const;
};

}  // namespace cove
