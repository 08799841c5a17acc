// ChartMarker: the player's mark on the chart of the pirate seas. Stands by
// the entry of the last island the player's level has opened, and moves on
// when a level opens the next. It only shows where the player is: nothing
// reads it back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace cove {

class ChartMarker : public Component {
 public:
  COVE_COMPONENT(ChartMarker)

  // Scene configuration: the chart's island entries and their opening levels, in order.
  std::vector<Ref<GameObject>> entries;
  std::vector<int32_t> levels;
  Vec2 offset{};  // from the entry's place

  // The entry marked at the given level: the last whose opening level it has
  // reached (the first while none has).
  size_t EntryAt(int32_t level) const;

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Place();
  int32_t placedLevel_ = -1;
  size_t marked_ = 0;
};

}  // namespace cove
