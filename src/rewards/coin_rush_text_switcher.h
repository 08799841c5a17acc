// CoinRushTextSwitcher: the coin-rush banner's label, which shows a random
// line of its texts and changes it every three seconds while shown.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace cove {

class CoinRushTextSwitcher : public Component {
 public:
  COVE_COMPONENT(CoinRushTextSwitcher)

  static constexpr double kSwitchSeconds = 3.0;

  // Scene configuration.
  std::vector<std::string> texts;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  Routine Switch();

  RoutineHandle switcher_;
};

}  // namespace cove
