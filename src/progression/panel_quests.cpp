// The quests panel: drawing, claiming, the reward bursts and the slide-in.
#include "progression/panel_quests.h"

#include <algorithm>
#include <cstdio>

#include "engine/sound.h"
#include "core/game_sounds.h"
#include "core/island.h"
#include "core/island_levels.h"
#include "core/renown.h"
#include "engine/animation.h"
#include "engine/math.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "model/quest_record.h"
#include "rewards/bonus_generator.h"

namespace cove {

namespace {

const char* KindName(QuestRewardType k) {
  switch (k) {
    case QuestRewardType::MONEY: return "MONEY";
    case QuestRewardType::SPEED: return "SPEED";
    case QuestRewardType::EXP: return "EXP";
    case QuestRewardType::RANDOM: return "RANDOM";
  }
  return "?";
}

}  // namespace

std::string FormatPattern(const std::string& pattern, const std::string& value) {
  return FormatPattern(pattern, std::vector<std::string>{value});
}

std::string FormatPattern(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool slot = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
                      pattern[i + 1] <= '9' && static_cast<size_t>(pattern[i + 1] - '0') < values.size();
    if (slot) {
      out += values[static_cast<size_t>(pattern[i + 1] - '0')];
      i += 2;
    } else if (pattern.compare(i, 2, "{{") == 0 || pattern.compare(i, 2, "}}") == 0) {
      out += pattern[i];
      i += 1;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

int32_t PanelQuests::questLevel() const { return QuestRecord::Of(scene()).questLevel(); }

int32_t PanelQuests::QuestCount() const {
  const auto size = static_cast<int32_t>(levels.size());
  if (repeatEvery <= 0 || size == 0 || levels.back().level >= Island::kLastLevel) return size;
  // The chain ends with the goal that reaches the last level there is.
  return size + (Island::kLastLevel - levels.back().level + repeatEvery - 1) / repeatEvery;
}

bool PanelQuests::HasQuest() const { return questLevel() < QuestCount(); }

PanelQuests::LevelReward PanelQuests::Quest(int32_t index) const {
  const auto size = static_cast<int32_t>(levels.size());
  if (size == 0) return {};
  if (index < size) return levels[static_cast<size_t>(std::max(index, 0))];
  const int64_t past = static_cast<int64_t>(index) - size;
  const int64_t goal = std::min<int64_t>(levels.back().level + static_cast<int64_t>(repeatEvery) * (past + 1),
                                         Island::kLastLevel);
  return {static_cast<int32_t>(goal), levels[static_cast<size_t>(past % size)].rewardType};
}

bool PanelQuests::SlidIn() const { return QuestRecord::Of(scene()).opened(); }

void PanelQuests::Start() {
  UpdateInfo();
  // A let-in that came before this first frame is kept.
  opened = opened || SlidIn();
  if (SlidIn()) {
    transform().SetAnchoredPosition(Vec2{0, 0});
  } else {
    slide_ = StartRoutine(SlideIn());
  }
}

void PanelQuests::OnEnable() {
  // The goal may be reached at any level-up, not only at a claim.
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &PanelQuests::UpdateInfo);
  UpdateInfo();
  // The first frame starts the slide; after it, hiding the panel ends its
  // routines, and a slide cut short starts over.
  if (!started()) return;
  const bool atRest = transform().anchoredPosition() == Vec2{0, 0};
  if (!slide_.IsRunning() && (!SlidIn() || !atRest)) slide_ = StartRoutine(SlideIn());
}

void PanelQuests::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &PanelQuests::UpdateInfo);
}

void PanelQuests::UpdateInfo(const EventArgs&) { UpdateInfo(); }

void PanelQuests::UpdateInfo() {
  if (!HasQuest()) {
    DrawAllDone();
    return;
  }
  const int32_t level = Island::Instance(scene()).Level();
  const int32_t quest = questLevel();
  const int32_t goal = Quest(quest).level;
  if (progressBar) progressBar->SetFillAmount(static_cast<float>(level) / static_cast<float>(goal));
  if (lvlText) lvlText->text = std::to_string(level) + "/" + std::to_string(goal);
  if (questText) questText->text = GoalText(quest, goal);
  if (rankText) rankText->text = std::to_string(quest + 1);
  if (level >= goal && button) button->SetActive(true);
}

std::string PanelQuests::GoalText(int32_t quest, int32_t goal) const {
  if (quest < static_cast<int32_t>(levels.size()) || chainPattern.empty()) {
    return FormatPattern(textPattern, std::to_string(goal));
  }
  // Past the list the goals lead to the next voyage: what it would bring
  // once this goal is reached.
  char renown[32];
  std::snprintf(renown, sizeof renown, "%.2f",
                static_cast<double>(Renown::AfterVoyageAt(Island::Instance(scene()), goal, renownPerLevel)));
  return FormatPattern(chainPattern, {std::to_string(goal), renown});
}

void PanelQuests::DrawAllDone() {
  // The same drawing in the session of the last claim and after a restart:
  // the last goal, reached, and the words that say so.
  if (levels.empty()) return;
  const std::string last = std::to_string(Quest(QuestCount() - 1).level);
  if (progressBar) progressBar->SetFillAmount(1);
  if (lvlText) lvlText->text = last + "/" + last;
  if (questText) questText->text = allDoneText;
  if (rankText) rankText->text = std::to_string(QuestCount());
  if (button) button->SetActive(false);
}

void PanelQuests::QuestDone() {
  // Only a pending quest can be claimed, whatever pressed the button.
  if (!HasQuest()) return;
  QuestRecord& record = QuestRecord::Of(scene());
  PlaySound(scene(), GameSounds::kDailyClaimed);
  StartRoutine(Reward(Quest(record.questLevel()).rewardType));
  record.SetQuestLevel(record.questLevel() + 1);
  if (button) button->SetActive(false);
  UpdateInfo();
}

Routine PanelQuests::Reward(QuestRewardType kind) {
  if (GameObject* m = message.get()) {
    // Shown again from hidden, so its animation starts over.
    m->SetActive(false);
    m->SetActive(true);
    Ref<GameObject> shown(m);
    // Named first: it holds a Ref (see WaitUntil in engine/routine.h).
    auto playing = [shown] {
      // A hidden message no longer plays, whatever its clip last said.
      if (!shown || !shown->activeInHierarchy()) return false;
      auto* anim = shown->GetComponent<Animation>();
      return anim && anim->IsPlaying("PolundraAnimation");
    };
    co_await WaitWhile(playing);
  }
  for (int32_t n = 0; n < kBurstSize; ++n) {
    if (n > 0) co_await WaitSeconds(kBurstInterval);
    Scatter(kind);
  }
  co_await NextFrame();
}

void PanelQuests::Scatter(QuestRewardType kind) {
  // Each island's sea is open up to the player's.
  const int32_t opened_seas = IslandLevels::IslandOfLevel(Island::Instance(scene()).Level());
  for (int32_t i = 0; i <= opened_seas && static_cast<size_t>(i) < bgs.size(); ++i) {
    BonusGenerator* g = bgs[static_cast<size_t>(i)].get();
    if (!g) continue;
    switch (kind) {
      case QuestRewardType::MONEY: g->Bonus(kMoneyBonus, 1); break;
      case QuestRewardType::SPEED: g->Bonus(kSpeedBonus, 1); break;
      case QuestRewardType::EXP: g->Bonus(kExpBonus, 1); break;
      case QuestRewardType::RANDOM: g->InstantiateRandomBonus(1); break;
    }
  }
}

Routine PanelQuests::SlideIn() {
  RectTransform& rt = transform();
  rt.SetAnchoredPosition(Vec2{0, kHiddenY});
  auto letIn = WaitUntil([this] { return opened; });
  co_await letIn;
  // Saved as soon as it is let in: a kill during the slide must not leave the
  // panel out of view for good (the tutorial lets it in only once).
  QuestRecord::Of(scene()).SetOpened();
  float t = 0;
  for (;;) {
    t += scene().deltaTime();
    rt.SetAnchoredPosition(Lerp(rt.anchoredPosition(), Vec2{0, 0}, Clamp01(2 * t)));
    if (t >= kSlideDuration) break;
    co_await NextFrame();
  }
}

void PanelQuests::Describe(Fields& f) const {
  f.Add("questLevel", questLevel());
  f.Add("opened", opened);
  f.Add("repeatEvery", repeatEvery);
  f.Add("chainPattern", chainPattern);
  f.Add("sliding", sliding());
  std::vector<std::string> quests;
  quests.reserve(levels.size());
  for (const LevelReward& q : levels) quests.push_back(std::to_string(q.level) + " " + KindName(q.rewardType));
  f.Add("levels", std::move(quests));
}

}  // namespace cove
