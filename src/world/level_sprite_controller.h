// LevelSpriteController: shows on its image the picture that belongs to the
// player's level, from a table of (level, picture) pairs, and switches it
// when a listed level is reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"

namespace cove {

class Image;
class Island;

class LevelSpriteController : public Component {
 public:
  COVE_COMPONENT(LevelSpriteController)

  // Scene configuration: sprites[i] belongs to levels[i]; levels ascending.
  std::vector<int32_t> levels;
  std::vector<std::string> sprites;

  // The picture of the nearest listed level at or below the player's.
  void InitSprite();
  // A level-up to a listed level switches the picture; arguments ignored.
  void UpdateSprite(const EventArgs&);

  void Awake() override;
  void Start() override;
  void Describe(Fields& f) const override;

 private:
  bool TableUsable() const;
  // Position of the level in `levels`, or -1.
  int IndexOf(int32_t level) const;
  void Show(int index);

  Island* island_ = nullptr;
  Image* image_ = nullptr;
};

}  // namespace cove
