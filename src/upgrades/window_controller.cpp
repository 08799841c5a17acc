// One page of the ship upgrade window: state choice, rendering, the reward
// count-up and the bonus pulse.
#include "upgrades/window_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/game_sounds.h"
#include "core/island.h"
#include "core/number_text.h"
#include "engine/sound.h"
#include "ui/feedback_effect.h"
#include "ui/text_manager.h"
#include "upgrades/pier_manager.h"
#include "upgrades/upgrade_effect_text.h"

namespace cove {

namespace {

// A null object is skipped, and SetActive is called only when the object's own flag differs, so
// refreshing a page that already looks right switches nothing off and on again.
void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void ShowLabel(TextManager* label, bool on) {
  if (label) Show(&label->gameObject(), on);
}

void ShowImage(Image* image, bool on) {
  if (image) Show(&image->gameObject(), on);
}

// Shows the label if hidden and sets its three parts.
void SetState(TextManager* label, std::string text, std::string prefix = {}, std::string postfix = {}) {
  if (!label) return;
  Show(&label->gameObject(), true);
  // Parts not given are written as empty, which clears what an earlier state left: the button's
  // "LEVEl " prefix from a locked page must not stay in front of "Upgrade".
  label->prefix = std::move(prefix);
  label->text = std::move(text);
  label->postfix = std::move(postfix);
}

// Unlike SetState, this neither shows a hidden label nor touches its prefix and postfix.
void SetText(TextManager* label, std::string text) {
  if (label) label->text = std::move(text);
}

// The detail names the player reads, in detail order.
constexpr const char* kDetailNames[kShipDetails] = {"HULL ", "SAIL ", "GUNS "};

// The names Describe reports. None, the state before the first refresh with a pier, gives an empty
// string.
const char* StateName(WindowController::PageState s) {
  switch (s) {
    case WindowController::PageState::Locked: return "Locked";
    case WindowController::PageState::NotBought: return "NotBought";
    case WindowController::PageState::Bought: return "Bought";
    case WindowController::PageState::MaxLevel: return "MaxLevel";
    default: return "";
  }
}

}  // namespace

void WindowController::Awake() {
  // UpdateInfo and ButtonInteractable use this pointer without testing it, so Awake has to run
  // before the page is refreshed with a pier.
  island_ = &Island::Instance(scene());
  // The title is read over its dark band, not under it.
  if (titleTM && titleFade) {
    GameObject& title = titleTM->gameObject();
    // Sibling indices can be compared only between children of one parent, so a title kept
    // elsewhere in the tree is left where it is.
    if (title.parent() == titleFade->parent() && title.siblingIndex() < titleFade->siblingIndex()) {
      title.SetSiblingIndex(titleFade->siblingIndex());
    }
  }
}

void WindowController::ShowTitleBand(bool shown) {
  Show(titleFade.get(), shown);
  Text* title = titleTM ? titleTM->gameObject().GetComponent<Text>() : nullptr;
  if (!title) return;
  // The title's own colour is saved once, before white is first written. Saving it again on a
  // later call could store the white instead, and the title would never turn back.
  if (!titleColor_) titleColor_ = title->color;
  // On the dark band the dark title would not read.
  title->color = shown ? Color::White() : *titleColor_;
}

void WindowController::OnEnable() {
  // Money and level decide the button and the page's state, so these events rerun the whole
  // refresh. The list must match the one in OnDisable, or a disabled page would go on answering.
  EventManager::Subscribe(scene(), EventNames::kChangeMoney, this, &WindowController::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kAddExp, this, &WindowController::UpdateInfo);
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &WindowController::UpdateInfo);
}

void WindowController::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kChangeMoney, this, &WindowController::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kAddExp, this, &WindowController::UpdateInfo);
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &WindowController::UpdateInfo);
  // The effect is destroyed before the reference is dropped, as the reference is what the page has
  // to reach it by.
  if (rewardEffect_) rewardEffect_->Destroy();
  rewardEffect_.reset();
}

// A page can be bound again to another pier. The refresh comes first, so the page is drawn even
// when it has no button to wire.
void WindowController::GenerateMenu(PierManager* pier) {
  pier_ = pier;
  UpdateInfo();
  if (!upgradeBtn) return;
  // Without this the handlers of an earlier binding would stay, and one click would upgrade the
  // old pier as well as the new one.
  upgradeBtn->RemoveAllListeners();
  // The handlers hold Refs and test them when they run, because the pier or the page may be gone
  // by the time of a click.
  Ref<PierManager> p(pier);
  Ref<WindowController> self(this);
  upgradeBtn->AddListener([p, self] {
    if (!p) return;
    // The figures have to be read before Upgrade changes them; AnswerClick compares them with the
    // pier's new ones.
    const Figures before = Figures::Of(*p);
    p->Upgrade();
    if (self) self->clicked_ = before;
  });
  // The three click handlers rely on running in the order they are added: upgrade, refresh,
  // answer. AnswerClick may call Refuse, which reads state_, so the refresh must have chosen the
  // state by then.
  upgradeBtn->AddListener([self] {
    if (self) self->UpdateInfo();
  });
  upgradeBtn->AddListener([self] {
    if (!self) return;
    self->BonusPulse();
    self->AnswerClick();
  });
  upgradeBtn->AddRefusedListener([self] {
    if (!self) return;
    PlaySound(self->scene(), GameSounds::kPurchaseRefused);
    self->Refuse();
  });
}

WindowController::Figures WindowController::Figures::Of(const PierManager& p) {
  // The values are matched to the fields of Figures by position, so a field added or moved there
  // has to be added or moved here too.
  return {p.shipExist(), p.maxLvl(), p.ShipLevel(), p.GetRaidTime(), p.GetReward()};
}

void WindowController::AnswerClick() {
  if (!clicked_ || !pier_) return;
  const Figures before = *clicked_, after = Figures::Of(*pier_);
  // The snapshot is used up here, so one click is answered once and a later call without a new
  // click does nothing.
  clicked_.reset();
  // Only existence, the maximum flag and the level tell whether the upgrade happened. Raid time
  // and reward are left out, as they only choose which labels pop: a step from level 3 to 4 that
  // shortens the raid and keeps the reward pops the button, the level and the raid time.
  if (before.exist == after.exist && before.max == after.max && before.level == after.level) {
    // The pier took nothing: a black mark or the money went elsewhere meanwhile.
    Refuse();
    return;
  }
  if (FeedbackEffect* e = FeedbackEffect::Of(upgradeBtn.get())) e->Pop();
  if (FeedbackEffect* e = FeedbackEffect::Of(upLevelTM.get())) e->Pop();
  if (before.raidTime != after.raidTime) {
    if (FeedbackEffect* e = FeedbackEffect::Of(raidTimeTM.get())) e->Pop();
  }
  if (before.reward != after.reward) {
    if (FeedbackEffect* e = FeedbackEffect::Of(rewardTM.get())) e->Pop();
  }
}

void WindowController::Refuse() {
  // At its maximum the page sells nothing, so there is nothing to refuse.
  if (!pier_ || state_ == PageState::None || state_ == PageState::MaxLevel) return;
  if (FeedbackEffect* e = FeedbackEffect::Of(upgradeBtn.get())) e->Shake();
  // The whole chain of parents is tested, not just the price's own flag. Locked pages and black
  // ships hide the price, so there only the button shakes.
  if (cost && cost->activeInHierarchy()) {
    if (FeedbackEffect* e = FeedbackEffect::Of(costTxt.get())) e->Flash();
  }
}

// The event's arguments are not needed: the refresh reads everything again from the pier and the
// island.
void WindowController::UpdateInfo(const EventArgs&) { UpdateInfo(); }

// The state is worked out afresh on each call, then the page function for it runs, then the effect
// line and the button. SetEffect and the button's colour read state_, so they have to follow the
// choice.
void WindowController::UpdateInfo() {
  PierManager* p = pier_.get();
  if (!p) return;
  if (p->black) {
    // A black ship's state depends on black marks and not on the island's level: not yet owned, it
    // is Locked with 0 marks and NotBought with 1 or more.
    if (p->GetBlackMark() >= 1 && !p->shipExist()) {
      state_ = PageState::NotBought;
    } else if (!p->shipExist()) {
      state_ = PageState::Locked;
    } else {
      state_ = p->maxLvl() ? PageState::MaxLevel : PageState::Bought;
    }
  } else if (island_->Level() < p->minLvl) {
    // The level is tested before ownership. With minLvl 5, an island at level 4 gives Locked, and
    // at level 5 the ship is for sale or owned.
    state_ = PageState::Locked;
  } else if (!p->shipExist()) {
    state_ = PageState::NotBought;
  } else {
    state_ = p->maxLvl() ? PageState::MaxLevel : PageState::Bought;
  }
  switch (state_) {
    case PageState::Locked: Locked(); break;
    case PageState::NotBought: NotBought(); break;
    case PageState::Bought: Bought(); break;
    case PageState::MaxLevel: MaxLevel(); break;
    case PageState::None: break;
  }
  SetEffect();
  if (upgradeBtn) {
    upgradeBtn->interactable = ButtonInteractable();
    // "MAX LEVEL" is an achievement, not a refusal: shown at full colour.
    if (!disabledLook_) disabledLook_ = upgradeBtn->disabledColor;
    // The button's own dimmed colour must be saved before this line first overwrites it, or the
    // full colour would be saved in its place and other states could not get the dimmed one back.
    // The button at the maximum still cannot be pressed; it only looks bright.
    upgradeBtn->disabledColor = state_ == PageState::MaxLevel ? upgradeBtn->normalColor : *disabledLook_;
  }
}

void WindowController::SetEffect() {
  if (!effectTM) return;
  const PierManager& p = *pier_;
  // Only a bought ship below its maximum has a next step. In the other states, or when NextLevels
  // gives nothing, the label is hidden.
  const std::optional<DetailLevels> next = state_ == PageState::Bought ? p.NextLevels() : std::nullopt;
  if (!next) {
    ShowLabel(effectTM.get(), false);
    return;
  }
  const DetailLevels now = p.Levels();
  // Both figures are differences, next minus now: a raid going from 10 to 9.5 seconds passes -0.5,
  // and a reward going from 200 to 250 passes 50.
  SetState(effectTM.get(), UpgradeEffectText::ForShip(p.RaidTimeAt(*next) - p.RaidTimeAt(now),
                                                      p.RewardAt(*next) - p.RewardAt(now)));
}

// The level and the maximum are checked first for both kinds of ship. After that a black ship
// needs one mark, whatever the money, and another ship needs its price, where having exactly the
// price is enough.
bool WindowController::ButtonInteractable() const {
  const PierManager& p = *pier_;
  if (island_->Level() < p.minLvl || p.maxLvl()) return false;
  return p.black ? p.GetBlackMark() >= 1 : p.GetUpgradeCost() <= island_->Money();
}

void WindowController::SetCommon() {
  const PierManager& p = *pier_;
  SetState(titleTM.get(), p.DisplayName());
  SetState(raidTimeTM.get(), NumberText(p.GetRaidTime()), "", "s");
  // The reward is not written at once like the labels above: on an active page this starts the
  // count-up again from the figure now shown.
  SetRewardTM(p.GetReward());
  // A bought ship shows the picture its upgrades reached.
  const std::string reached = p.shipExist() ? p.currentShipIcon() : std::string();
  // An empty name means the ship is not owned or has no picture for its upgrades, and the menu
  // picture is used.
  if (icon) icon->sprite = reached.empty() ? p.spriteForMenu : reached;
}

// Like the other page functions, this one sets what it hides as well as what it shows. The page
// may come from another state or pier, and a widget left out would keep its old look.
void WindowController::Locked() {
  const PierManager& p = *pier_;
  SetCommon();
  SetState(upLevelTM.get(), "0/" + std::to_string(p.MaxShipLevel()), "Level ");
  ShowLabel(detailLevelTM.get(), false);
  ShowLabel(bonusTM.get(), false);
  ShowImage(profitIcon.get(), false);
  SetState(descriptionTM.get(), p.shipDescription);
  if (p.black) {
    SetState(upBtnTM.get(), "Catch unlock in Lucky Wheel");
  } else {
    SetState(upBtnTM.get(), std::to_string(p.minLvl), "LEVEl ");  // spelled as the game has always shown it
  }
  Show(cost.get(), false);
  Show(characteristics.get(), false);
  if (icon) icon->color = kGrey;
  ShowImage(miniIcon.get(), false);
  Show(iconFade.get(), false);
  Show(windowFade.get(), true);
  ShowTitleBand(true);
}

void WindowController::NotBought() {
  const PierManager& p = *pier_;
  SetCommon();
  SetState(upLevelTM.get(), "0/" + std::to_string(p.MaxShipLevel()), "Level ");
  ShowLabel(detailLevelTM.get(), false);
  ShowLabel(bonusTM.get(), false);
  ShowImage(profitIcon.get(), false);
  SetState(descriptionTM.get(), p.shipDescription);
  if (p.black) {
    SetState(upBtnTM.get(), p.GetBlackMark() >= 1 ? "Unlock" : "Catch upgrade in Lucky Wheel");
    Show(cost.get(), false);
  } else {
    SetState(upBtnTM.get(), "Unlock\n");
    Show(cost.get(), true);
    if (costTxt) costTxt->text = p.GetUpgradeCost().ToString();
  }
  // An ordinary ship gets here only once the island has reached minLvl, so the veil below can show
  // only for a black ship: with a mark in hand, minLvl 10 and the island at level 7, it reads
  // "LEVEL 10" and the button stays refused.
  SetState(fadeLevelTM.get(), std::to_string(p.minLvl), "LEVEL ");
  Show(characteristics.get(), false);
  if (icon) icon->color = p.black ? kGrey : Color::White();
  ShowImage(miniIcon.get(), false);
  // The veil tells the level a ship opens at: a ship for sale now has none.
  Show(iconFade.get(), island_->Level() < p.minLvl);
  Show(windowFade.get(), false);
  ShowTitleBand(false);
}

void WindowController::Bought() {
  const PierManager& p = *pier_;
  SetCommon();
  SetState(upLevelTM.get(), std::to_string(p.ShipLevel()) + "/" + std::to_string(p.MaxShipLevel()), "Level ");
  SetBoughtDetail();
  ShowLabel(descriptionTM.get(), false);
  if (p.black) {
    // A black ship is upgraded with marks, so its price is hidden and the button's text tells
    // whether a mark is held.
    SetState(upBtnTM.get(), p.GetBlackMark() >= 1 ? "Upgrade" : "Catch upgrade in Lucky Wheel");
    Show(cost.get(), false);
  } else {
    SetState(upBtnTM.get(), "Upgrade\n");
    Show(cost.get(), true);
    if (costTxt) costTxt->text = p.GetUpgradeCost().ToString();
  }
  Show(characteristics.get(), true);
  if (icon) icon->color = Color::White();
  Show(iconFade.get(), false);
  Show(windowFade.get(), false);
  ShowTitleBand(false);
}

void WindowController::MaxLevel() {
  const PierManager& p = *pier_;
  SetCommon();
  const std::string m = std::to_string(p.MaxShipLevel());
  SetState(upLevelTM.get(), m + "/" + m, "Level ");
  ShowLabel(detailLevelTM.get(), false);
  ShowLabel(bonusTM.get(), false);
  ShowImage(profitIcon.get(), false);
  SetText(descriptionTM.get(), "Choice of the true corsair");
  ShowLabel(descriptionTM.get(), false);
  SetState(upBtnTM.get(), "MAX LEVEL");
  Show(cost.get(), false);
  // Raid time and reward still hold for a finished ship, so they stay in view while the lines
  // about a next step are hidden.
  Show(characteristics.get(), true);
  // The ship as its upgrades made it, bright and without the veil the
  // pages of ships still to buy carry.
  if (icon) icon->color = Color::White();
  ShowImage(miniIcon.get(), false);
  Show(iconFade.get(), false);
  Show(windowFade.get(), false);
  ShowTitleBand(false);
}

void WindowController::SetBoughtDetail() {
  const PierManager& p = *pier_;
  ShowLabel(detailLevelTM.get(), true);
  ShowLabel(bonusTM.get(), true);
  ShowImage(profitIcon.get(), true);
  ShowImage(miniIcon.get(), true);

  float r = 0;
  // Both steps stay 0 when no detail is left, which gives an empty bonus line and the coin
  // picture.
  int64_t w = 0;
  // All details at their maximum: the detail line keeps what it showed.
  if (const int k = p.NextDetail(); k != kNoDetail) {
    const ShipDetail& d = p.details[static_cast<size_t>(k)];
    r = d.changeRaidTime, w = d.changeReward;
    SetState(detailLevelTM.get(), std::to_string(p.Levels()[static_cast<size_t>(k)]) + "/" + std::to_string(d.maxLvl),
             kDetailNames[k]);
    if (miniIcon) miniIcon->sprite = d.miniature;
  }
  std::string bonus;
  // Plus signs are added by hand; a negative step brings its own from NumberText. A zero step is
  // left out, so a raid step of 0 with a reward step of 750000000000 gives " +750B".
  if (r != 0) bonus += (r >= 0 ? "+" : "") + NumberText(r);
  // The reward step in the game's short form, as every amount a player
  // reads: "+750B" keeps to its line where "+750000000000" did not.
  if (w != 0) bonus += (w >= 0 ? " +" : " ") + NumberText(static_cast<double>(w));
  SetState(bonusTM.get(), bonus);
  // The sandclock wins whenever the raid time changes, even if the reward changes too.
  if (profitIcon) profitIcon->sprite = r == 0 ? coin : sandclock;
}

void WindowController::SetRewardTM(const BigDigit& expected) {
  if (!pier_) return;
  // The first call starts from the pier's present reward, so a page just opened does not count up
  // from zero.
  if (!currentReward_) currentReward_ = pier_->GetReward();
  // Counting starts from the figure on screen, not from the last target. If a count from 100 to
  // 200 is cut short at 150 by a new target of 300, the next one runs from 150 to 300.
  oldReward_ = *currentReward_;
  // The old routine has to stop before another starts, or both would write the same label each
  // frame.
  StopRoutine(rewardRoutine_);
  if (!isActiveAndEnabled()) {
    // A hidden page runs no routine: it shows the final value straight away.
    currentReward_ = expected;
    WriteReward();
    return;
  }
  rewardRoutine_ = StartRoutine(CountUp(expected));
}

void WindowController::WriteReward() {
  if (!rewardTM || !currentReward_) return;
  rewardTM->prefix.clear();
  rewardTM->text = currentReward_->ToString();
  rewardTM->postfix.clear();
}

// The target is taken by value because the routine outlives the call: SetCommon passes a
// temporary, which is gone by the time the routine resumes after a frame.
Routine WindowController::CountUp(BigDigit expected) {
  float t = 0;
  for (;;) {
    t += scene().deltaTime();
    if (t >= kCountUpTime) break;
    // A straight line over kCountUpTime: 0.25 seconds into a count from 100 to 200, half the way
    // is done and the label reads 150.
    currentReward_ = oldReward_ + (expected - oldReward_) * (t / kCountUpTime);
    WriteReward();
    co_await NextFrame();
  }
  // The last step lands exactly on the target, however long the frames were.
  currentReward_ = expected;
  WriteReward();
}

void WindowController::BonusPulse() {
  const PierManager* p = pier_.get();
  if (!p) return;
  // The detail raised next; after the last upgrade, the last detail.
  const int next = p->NextDetail();
  const ShipDetail& d = p->details[static_cast<size_t>(next == kNoDetail ? kShipDetails - 1 : next)];
  const float r = d.changeRaidTime;
  const int64_t w = d.changeReward;
  Animation* anim = nullptr;
  // A pulse plays only when the detail changes exactly one of the two figures. With both or
  // neither there is no single icon to pulse, and an earlier effect is left alone.
  if (w == 0 && r != 0) {
    anim = timeAnim.get();
  } else if (w != 0 && r == 0) {
    anim = coinAnim.get();
  } else {
    return;
  }
  if (!anim) return;
  anim->Play();
  // The earlier effect goes first, so quick clicks leave one effect and not a pile of them.
  if (rewardEffect_) rewardEffect_->Destroy();
  rewardEffect_.reset();
  if (!rewardEffectPref) return;
  GameObject& effect = scene().Instantiate(rewardEffectPref, "rewardEffect", &anim->gameObject());
  effect.transform().SetLocalScale(effectScale);
  // Kept so that the next pulse or OnDisable can destroy it.
  rewardEffect_ = &effect;
}

void WindowController::Describe(Fields& f) const {
  f.Add("pier", pier_ ? pier_->shipName : std::string{});
  f.Add("state", StateName(state_));
  // This is the figure on screen, which during a count-up lies between the old reward and the
  // pier's. It is left out until a first refresh has set it.
  if (currentReward_) {
    f.Add("currentReward",
          BigField{currentReward_->Mantissa(), currentReward_->Exponent(), currentReward_->ToString()});
  }
  f.Add("interactable", upgradeBtn && upgradeBtn->interactable);
}

}  // namespace cove
