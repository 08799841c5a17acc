// The coin-rush banner's rotating line.
#include "rewards/coin_rush_text_switcher.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void CoinRushTextSwitcher::OnEnable() {
  StopRoutine(switcher_);
  switcher_ = StartRoutine(Switch());
}

void CoinRushTextSwitcher::OnDisable() { StopRoutine(switcher_); }

Routine CoinRushTextSwitcher::Switch() {
  while (gameObject().activeSelf()) {
    // With no lines configured the label keeps what it has.
    Text* label = gameObject().GetComponent<Text>();
    if (label && !texts.empty()) {
      const int32_t i = scene().random().Range(0, static_cast<int32_t>(texts.size()));
      label->text = texts[static_cast<size_t>(i)];
    }
    co_await WaitSeconds(kSwitchSeconds);
  }
}

void CoinRushTextSwitcher::Describe(Fields& f) const { f.Add("texts", texts); }

}  // namespace cove
