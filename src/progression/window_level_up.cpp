// The level-up window.
#include "progression/window_level_up.h"

#include "engine/sound.h"
#include "core/game_sounds.h"
#include <algorithm>
#include <cmath>

#include "core/island.h"
#include "core/island_levels.h"
#include "core/save_keys.h"
#include "engine/animation.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "ui/interface_ierarchy.h"
#include "progression/level_reward.h"
#include "progression/panel_quests.h"
#include "world/island_sprite_controller.h"

namespace cove {

namespace {

// Opening the window works out the reward, measures the level against the quest goals and draws
// the island picture at the fill of one level earlier. A delayed call then starts the fill and
// schedules the label's pop, the reward line, the button and its pulse. The amount stays in money_
// from opening until a button pays it, so Open has to run before AddLevelReward. Closing hides the
// reward line and button and moves the queue on.
constexpr float kRewardFactor = 16.0f;

// The reward group's offset: the smaller the amount, the further apart the
// two groups stand around it.
float RewardOffset(const BigDigit& money) {
  // An amount of 500 fails the first test and passes the second, so the groups stand at x -150 and
  // 150; from 10000 up both stand at 0.
  if (money < 100) return 180;
  if (money < 1000) return 150;
  if (money < 10000) return 90;
  return 0;
}

void SetLocalX(const Ref<GameObject>& o, float x) {
  if (!o) return;
  Vec3 p = o->transform().localPosition();
  p.x = x;
  o->transform().SetLocalPosition(p);
}

IslandSpriteController* SpritesOf(const Ref<IslandController>& island) {
  return island ? island->gameObject().GetComponent<IslandSpriteController>() : nullptr;
}

}  // namespace

MilestoneProgress MeasureMilestone(int32_t level, const std::vector<int32_t>& levels) {
  MilestoneProgress m;
  const auto n = static_cast<int32_t>(levels.size());
  int32_t i = 0;
  while (i < n && levels[static_cast<size_t>(i)] < level) ++i;
  if (i < n) {
    m.next = levels[static_cast<size_t>(i)];
    m.previous = i > 0 ? levels[static_cast<size_t>(i - 1)] : 0;
    // A scene whose milestones do not rise has no span to measure in.
    m.measured = m.next > m.previous;
  } else if (n >= 1) {
    // Past the last milestone every span is filled: the picture stays full
    // rather than counting on beyond 100%.
    m.previous = m.next = levels[static_cast<size_t>(n - 1)];
    m.beyond = true;
    m.measured = true;
    m.progress = m.oldProgress = 1;
    return m;
  }
  if (m.measured) {
    const auto span = static_cast<float>(m.next - m.previous);
    m.progress = Clamp01(static_cast<float>(level - m.previous) / span);
    m.oldProgress = Clamp01(static_cast<float>(level - m.previous - 1) / span);
  }
  return m;
}

std::string MilestoneText(const MilestoneProgress& m, MilestoneBrings brings) {
  if (m.beyond) return "ALL ISLANDS GROWN";
  // nearbyint rounds halves to even in the default rounding mode.
  const auto percent = static_cast<int64_t>(std::nearbyint(Clamp01(m.progress) * 100.0f));
  const char* head = brings == MilestoneBrings::NewIsland  ? "NEW ISLAND: "
                     : brings == MilestoneBrings::IslandUp ? "Island Up: "
                                                           : "Next quest: ";
  return head + std::to_string(percent) + "%";
}

Island& WindowLevelUp::Store() const { return Island::Instance(scene()); }

void WindowLevelUp::Open(const EventArgs& args) {
  WindowBase::Open(args);
  // Opened inside the level-up's own transaction: the level and its owed
  // reward reach the save together.
  if (Store().GetParameter(SaveKeys::kLevelRewardPending, int32_t{0}) != Store().Level()) {
    Store().SetParameter(SaveKeys::kLevelRewardPending, Store().Level());
  }
  Reward();
  IslandProgress();
}

void WindowLevelUp::Settle() {
  Island& store = Store();
  if (store.GetParameter(SaveKeys::kLevelRewardPending, int32_t{0}) != 0) {
    store.SetParameter(SaveKeys::kLevelRewardPending, 0);
  }
}

void WindowLevelUp::Close() {
  // Closed without collecting is the player's choice: the level is settled.
  Settle();
  WindowBase::Close();
  if (rewardText) rewardText->gameObject().SetActive(false);
  if (rewardButton) rewardButton->gameObject().SetActive(false);
  NextInQueue();
}

void WindowLevelUp::Reward() {
  const int32_t level = Store().Level();
  // At level 30 the base is 25, so each opened island adds its Reward times 5 times 16.
  money_ = OpenedIslandsReward(islandsList, level, kRewardFactor);
  if (textField) textField->text = "+" + money_.ToString();
  const float offset = RewardOffset(money_);
  SetLocalX(rewardObject, -offset);
  SetLocalX(levelRewardObject, offset);
}

void WindowLevelUp::IslandProgress() {
  if (islandProgressText) {
    islandProgressText->gameObject().transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    islandProgressText->color = Color{1, 1, 1, 0};
  }
  std::vector<int32_t> levels;
  if (quest) {
    for (const auto& q : quest->Levels()) levels.push_back(q.level);
  }
  const int32_t level = Store().Level();
  milestone_ = MeasureMilestone(level, levels);
  const std::string picture = Picture(milestone_, level);
  ShowPicture(islandBackground, picture);
  ShowPicture(islandFill, picture);
  if (islandFill) islandFill->SetFillAmount(milestone_.oldProgress);
  if (islandProgressText) islandProgressText->text = MilestoneText(milestone_, Brings(milestone_));

  Ref<WindowLevelUp> self(this);
  const MilestoneProgress m = milestone_;
  scene().tweens().DelayedCall(
      kFillDelay,
      [self, m] {
        if (self) self->FillAndReveal(m);
      },
      &gameObject());
}

void WindowLevelUp::ShowPicture(const Ref<Image>& image, const std::string& picture) {
  if (!image) return;
  image->sprite = picture;
  // An image without a picture would draw a blank box.
  GameObject& o = image->gameObject();
  if (o.activeSelf() == picture.empty()) o.SetActive(!picture.empty());
}

MilestoneBrings WindowLevelUp::Brings(const MilestoneProgress& m) const {
  if (!m.measured || m.beyond) return MilestoneBrings::IslandUp;
  bool grows = false;
  for (const auto& i : islandsList) {
    if (!i) continue;
    if (i->minLevel > m.previous && i->minLevel <= m.next) return MilestoneBrings::NewIsland;
    const IslandSpriteController* sprites = SpritesOf(i);
    if (sprites && !sprites->sprites.empty() && sprites->minLevel <= m.next && m.next <= sprites->maxLevel) grows = true;
  }
  return grows ? MilestoneBrings::IslandUp : MilestoneBrings::Quest;
}

std::string WindowLevelUp::Picture(const MilestoneProgress& m, int32_t level) const {
  if (m.measured && !m.beyond) {
    // The island whose picture steps when the milestone is reached, shown
    // one step on (the last picture stays the last).
    for (const auto& i : islandsList) {
      const IslandSpriteController* sprites = SpritesOf(i);
      if (!sprites || sprites->sprites.empty()) continue;
      if (m.next < sprites->minLevel || m.next > sprites->maxLevel) continue;
      const auto last = static_cast<int32_t>(sprites->sprites.size()) - 1;
      const int32_t step = std::clamp(sprites->IslandSpriteLevel() + 1, 0, last);
      return sprites->sprites[static_cast<size_t>(step)];
    }
  }
  // Nothing grows: the newest island the player has, as it stands.
  std::string picture;
  for (const auto& i : islandsList) {
    const IslandSpriteController* sprites = SpritesOf(i);
    if (!sprites || sprites->sprites.empty() || i->minLevel > level) continue;
    const auto last = static_cast<int32_t>(sprites->sprites.size()) - 1;
    picture = sprites->sprites[static_cast<size_t>(std::clamp(sprites->IslandSpriteLevel(), 0, last))];
  }
  return picture;
}

void WindowLevelUp::FillAndReveal(MilestoneProgress m) {
  // One fill at a time: a second opening takes over the picture.
  if (fill_) StopRoutine(fill_);
  fill_ = StartRoutine(Fill(m.oldProgress, m.progress, islandProgressDuration));
  if (!fill_ && islandFill) islandFill->SetFillAmount(m.progress);  // hidden: no frames to fill in

  // Past the last milestone nothing is reached any more: only the burst.
  QueueIslandPictures(m.progress >= 1.0f && !m.beyond);

  Ref<WindowLevelUp> self(this);
  Tweens& tweens = scene().tweens();
  const float pop = islandProgressDuration * 1.1f;
  tweens.DelayedCall(
      pop,
      [self] {
        if (!self || !self->islandProgressText) return;
        Text& label = *self->islandProgressText;
        label.color = Color::White();
        GameObject& o = label.gameObject();
        Ref<GameObject> target(&o);
        o.scene().tweens().LocalScale(o, {1.2f, 1.2f, 1.2f}, 0.1f).OnComplete([target] {
          if (target) target->scene().tweens().LocalScale(*target, {1, 1, 1}, 0.05f);
        });
      },
      &gameObject());
  tweens.DelayedCall(
      pop + kRevealGap,
      [self] {
        if (!self || !self->rewardText) return;
        self->rewardText->gameObject().SetActive(true);
        self->rewardText->Play();
      },
      &gameObject());
  tweens.DelayedCall(
      pop + 2 * kRevealGap,
      [self] {
        if (!self || !self->rewardButton) return;
        self->rewardButton->gameObject().SetActive(true);
        self->rewardButton->Play("NewLevelButtonShow");
      },
      &gameObject());
  tweens.DelayedCall(
      pop + 2 * kRevealGap + kPulseGap,
      [self] {
        if (self && self->rewardButton) self->rewardButton->Play("BonusPulse");
      },
      &gameObject());
}

void WindowLevelUp::QueueIslandPictures(bool reached) {
  InterfaceIerarchy* queue = ParentQueue();
  if (!queue) return;
  for (const auto& i : islandsList) {
    // An island without a picture controller has nothing to step or burst.
    Ref<IslandSpriteController> sprites(SpritesOf(i));
    // The flag is captured by value, so the result of this opening decides between step and burst
    // when the queue finishes.
    queue->onDone.push_back([sprites, reached] {
      if (!sprites) return;
      if (reached) {
        sprites->ChangeSprite();
      } else {
        sprites->PlayEffect();
      }
    });
  }
}

Routine WindowLevelUp::Fill(float from, float to, float duration) {
  float t = 0;
  while (t < duration) {
    t += scene().deltaTime();
    // Time is added before drawing, so the last step may overrun the duration; the clamp keeps the
    // fill from passing its target.
    if (islandFill) islandFill->SetFillAmount(Lerp(from, to, Clamp01(t / duration)));
    co_await NextFrame();
  }
  // A zero duration fills at once.
  if (islandFill) islandFill->SetFillAmount(to);
}

void WindowLevelUp::AddLevelReward(float modifier) {
  if (modifier == 0.0f) return;
  // Paid and settled together: a kill cannot pay the level twice.
  Store().Command([&] {
    Store().ChangeMoney(money_ * std::fabs(modifier));
    Settle();
  });
  PlaySound(scene(), GameSounds::kOfflineClaimed);
}

void WindowLevelUp::Describe(Fields& f) const {
  WindowBase::Describe(f);
  f.Add("money", BigField{money_.Mantissa(), money_.Exponent(), money_.ToString()});
  f.Add("progress", milestone_.progress);
}

}  // namespace cove
