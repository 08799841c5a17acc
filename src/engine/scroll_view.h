// A scroll view: dragging moves its content, a released drag coasts on with
// inertia, and drag begin / end are announced to listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace cove {

class ScrollView : public Component {
 public:
  COVE_COMPONENT(ScrollView)

  Ref<GameObject> content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  // Fraction of the velocity kept after one second of coasting.
  float decelerationRate = 0.135f;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  void AddBeginDragListener(std::function<void()> f) { onBegin_.push_back(std::move(f)); }
  void AddEndDragListener(std::function<void()> f) { onEnd_.push_back(std::move(f)); }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  Vec2 ToContentSpace(Vec2 worldDelta) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  std::vector<std::function<void()>> onBegin_, onEnd_;
};

}  // namespace cove
