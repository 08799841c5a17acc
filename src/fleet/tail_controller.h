// The ship's wake: TailController shortens the trail while the ship is away
// and drops it while the player drags the game's scroll view, which
// TailScrollRect watches.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Ship;
class Trail;

// On the scroll view tagged "GameScrollView": whether a drag is under way.
class TailScrollRect : public Component {
 public:
  COVE_COMPONENT(TailScrollRect)

  bool Scrolled() const { return scrolled_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent&) override { scrolled_ = true; }
  void OnEndDrag(const PointerEvent&) override { scrolled_ = false; }
  void Describe(Fields& f) const override { f.Add("Scrolled", scrolled_); }

 private:
  bool scrolled_ = false;
};

class TailController : public Component {
 public:
  COVE_COMPONENT(TailController)

  // Scene configuration.
  Ref<Ship> ship;
  // The wake; this object's trail when not set.
  Ref<Trail> trail;

  void Awake() override;
  void FixedUpdate() override;

 private:
  Ref<TailScrollRect> scroll_;
};

}  // namespace cove
