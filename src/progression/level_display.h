// LevelDisplay: the player's level and experience bar, kept current while
// shown. Also the two readings every level display shares.
#pragma once

#include <cstdint>
#include <string>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class Island;

// Experience towards the next level, Exp / GetMaxExp(), as a float.
float ExpProgress(const Island& island);
// "Level " and the level.
std::string LevelTitle(int32_t level);

class LevelDisplay : public Component {
 public:
  COVE_COMPONENT(LevelDisplay)

  // Scene configuration.
  Ref<Text> title;
  Ref<Image> fill;

  // Bound to a control: wipes every saved value and loads the store again.
  void Resetting();

  void UpdateProgress(const EventArgs&);
  void UpdateTitle(const EventArgs&);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Island& island() const;
  void SetFill();
  void SetTitle();
};

}  // namespace cove
