// WindowController: one page of the ship upgrade window, showing one pier's
// ship as locked, not bought, bought or at its maximum, with the buy/upgrade
// button, the reward count-up and the bonus pulse after a click.
#pragma once

#include <optional>
#include <string>

#include "core/big_digit.h"
#include "core/event_manager.h"
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

class Island;
class PierManager;
class TextManager;

class WindowController : public Component {
 public:
  COVE_COMPONENT(WindowController)

  enum class PageState { None, Locked, NotBought, Bought, MaxLevel };

  // Tint of a ship the player cannot have yet.
  static constexpr Color kGrey{0.35f, 0.35f, 0.35f, 1.0f};
  // Length of the reward count-up, in seconds.
  static constexpr float kCountUpTime = 0.5f;

  // Scene configuration.
  Ref<TextManager> titleTM;
  Ref<TextManager> upLevelTM;
  Ref<TextManager> raidTimeTM;
  Ref<TextManager> rewardTM;
  Ref<TextManager> detailLevelTM;
  Ref<TextManager> bonusTM;
  Ref<TextManager> upBtnTM;
  Ref<TextManager> fadeLevelTM;
  Ref<TextManager> descriptionTM;
  Ref<Image> icon;
  Ref<Image> miniIcon;
  Ref<Image> profitIcon;
  Ref<GameObject> windowFade;
  Ref<GameObject> iconFade;
  Ref<GameObject> titleFade;
  Ref<GameObject> cost;
  Ref<Text> costTxt;
  Template rewardEffectPref;
  Ref<GameObject> characteristics;
  Vec3 effectScale{120, 120, 1};
  Ref<Button> upgradeBtn;
  std::string coin;
  std::string sandclock;
  Ref<Animation> timeAnim;
  Ref<Animation> coinAnim;
  // What the next upgrade does, on the button ("raid −0.1 s, coin +5");
  // shown only while the ship is bought and below its maximum.
  Ref<TextManager> effectTM;

  // Binds the page to a pier and wires the button: upgrade, refresh, pulse.
  void GenerateMenu(PierManager* pier);
  void UpdateInfo();
  void UpdateInfo(const EventArgs&);
  // After a click: pulses the raid time or the reward, whichever the next
  // detail improves.
  void BonusPulse();
  // A press the page cannot take (the price not affordable, no black mark,
  // the ship not open yet): shakes the button and flashes the price.
  void Refuse();

  // Run-time state.
  PierManager* pier() const { return pier_.get(); }
  PageState state() const { return state_; }
  GameObject* rewardEffect() const { return rewardEffect_.get(); }
  const std::optional<BigDigit>& currentReward() const { return currentReward_; }
  bool countingUp() const { return rewardRoutine_.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  void Locked();
  void NotBought();
  void Bought();
  void MaxLevel();
  void SetCommon();
  void SetBoughtDetail();
  void SetRewardTM(const BigDigit& expected);
  void WriteReward();
  Routine CountUp(BigDigit expected);
  bool ButtonInteractable() const;
  void SetEffect();
  // The dark band behind the title, and the title's colour over it.
  void ShowTitleBand(bool shown);

  // What a click may change, taken just before the upgrade it makes.
  struct Figures {
    bool exist = false;
    bool max = false;
    int32_t level = 0;
    float raidTime = 0;
    BigDigit reward;
    static Figures Of(const PierManager& p);
  };
  // After the click's refresh: pops the button and the figures the upgrade
  // changed, or refuses when it changed nothing.
  void AnswerClick();

  Island* island_ = nullptr;
  // The button's own dimmed look, kept to give back when a page leaves its
  // maximum (pages are bound anew to other piers).
  std::optional<Color> disabledLook_;
  std::optional<Color> titleColor_;
  Ref<PierManager> pier_;
  PageState state_ = PageState::None;
  Ref<GameObject> rewardEffect_;
  RoutineHandle rewardRoutine_;
  BigDigit oldReward_;
  std::optional<BigDigit> currentReward_;
  std::optional<Figures> clicked_;
};

}  // namespace cove
