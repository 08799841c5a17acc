// RouletteRotation: the lucky wheel. A spin costs one lifebuoy, lands on the
// next scripted section while the wheel's "_num" key has any left and on a
// random one afterwards, turns the wheel's own object along its easing curve,
// and pays the sector that comes to rest under the arrow. The spins used
// live in the wheel's record (model/wheel_record.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace cove {

class Button;
class GameObject;
class LifebuoyManager;
class SectorController;
class Text;
class WheelWinBanner;

// What the wheel needs of its panel's opener. The opener lives with the
// wheel's windows; it implements this so the wheel can keep it as a plain
// component reference and needs nothing else of it.
class WheelPanelOpener {
 public:
  virtual ~WheelPanelOpener() = default;
  virtual void WheelSwitchOn() = 0;
};

class RouletteRotation : public Component {
 public:
  COVE_COMPONENT(RouletteRotation)

  enum class RewardType : int32_t { Money = 0, Bonus = 1, BlackMark = 2 };

  // Scene configuration.
  std::string rouletteName;
  float time = 1;  // a spin lasts 5 x time; also the full turns of the target angle
  Ease animationCurve = Ease::OutCubic;  // elapsed fraction -> turned fraction
  Ref<Component> wb;  // the panel's opener, a WheelPanelOpener
  Ref<LifebuoyManager> lm;
  Template flyingReward;  // builds a FlyingWheelReward
  Ref<GameObject> arrow;
  Template rewardEffect;
  int32_t sectorCount = 0;  // random sections are 0 .. sectorCount - 1
  std::vector<Ref<SectorController>> sectors;
  std::vector<int32_t> levels;   // player levels at which the rewards step up
  std::vector<float> modifiers;  // the factor of each step, parallel to levels
  std::vector<int32_t> nums;     // the sections of the first spins, in order
  Ref<Button> spinButton;
  Ref<Text> winText;  // says what the last spin won; empty while a spin turns
  Ref<WheelWinBanner> winBanner;  // holds the win up over the wheel for a moment

  // The spin button's action: spins for a lifebuoy, or speeds up a spin.
  void Roll();
  // A spin that costs no lifebuoy (a watched video pays for it); nothing
  // while the wheel turns.
  void FreeRoll();
  // Interactable with a lifebuoy in hand, unless a spin was already sped up.
  void UpdateSpinButton();
  void UpdateSpinButton(const EventArgs&);
  // At a step level: applies the step to the sectors and sends "UpgradeWheel".
  void UpdateInfo();
  // At a step level: opens the wheel's panel.
  void OpenWheel();

  // The scripted spins used, as saved.
  int32_t num() const;
  // 360 over the number of sectors.
  float anglePerItem() const;
  // The factors of the steps up to the first step at `level`; empty when
  // `level` is not a step.
  std::vector<float> FactorsUpTo(int32_t level) const;

  // Run-time state.
  bool IsRolling() const { return isRolling_; }
  int32_t section() const { return section_; }
  bool speedUp() const { return speedUp_; }
  GameObject* _flyingReward() const { return flyingReward_.get(); }
  GameObject* _rewardEffect() const { return rewardEffect_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  // Starts a spin of the next scripted or a random section.
  void Spin();
  void ApplyStep(int32_t level);
  void BeginRolling(float duration, float target);
  Routine Rolling();
  float Angle() const;
  void SetAngle(float degrees);
  float TargetAngle(float fullTurns) const;
  void Reward();

  bool isRolling_ = false;
  bool speedUp_ = false;
  int32_t section_ = 0;
  // The turn in progress; kept here so a turn cut by hiding the wheel goes
  // on from where it stood when the wheel is shown again.
  float duration_ = 0;
  float elapsed_ = 0;
  float start_ = 0;
  float delta_ = 0;
  RoutineHandle rolling_;
  Ref<GameObject> flyingReward_;
  Ref<GameObject> rewardEffect_;
};

}  // namespace cove
