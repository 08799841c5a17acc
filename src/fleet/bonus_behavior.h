// BonusBehavior: sits on every bonus object and says what kind of bonus it is
// and how strong. Tapping a bonus only shows its hint; ships collect bonuses.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace cove {

class GameObject;
class Outline;

class BonusBehavior : public Component {
 public:
  COVE_COMPONENT(BonusBehavior)

  // Scene configuration (the bonus template); one kind flag is set per template.
  bool bonusMoney = false;
  bool bonusMaterial = false;
  bool bonusSpeed = false;
  bool bonusWheel = false;
  int32_t modifier = 0;
  std::string textOnClick;
  Template textOnClickObject;
  Ref<Outline> outline;

  // Whether the highlight around the bonus is drawn.
  bool Lighting() const;
  void SetLighting(bool on);

  // The hint created last (null before the first tap or once it is gone).
  GameObject* _textOnClick() const { return textOnClick_.get(); }

  bool HandlesPointer() const override { return true; }
  void OnPointerUp(const PointerEvent&) override;
  void Describe(Fields& f) const override;

 private:
  void KeepInView(GameObject& hint);

  Ref<GameObject> textOnClick_;
};

}  // namespace cove
