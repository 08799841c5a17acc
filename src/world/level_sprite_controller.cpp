// Pictures chosen by the player's level.
#include "world/level_sprite_controller.h"

#include <algorithm>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cove {

void LevelSpriteController::Awake() {
  island_ = &Island::Instance(scene());
  image_ = gameObject().GetComponent<Image>();
}

void LevelSpriteController::Start() {
  InitSprite();
  // Kept for the whole run: the picture stays current even while hidden.
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &LevelSpriteController::UpdateSprite);
}

bool LevelSpriteController::TableUsable() const {
  return !levels.empty() && levels.size() == sprites.size();
}

int LevelSpriteController::IndexOf(int32_t level) const {
  auto it = std::find(levels.begin(), levels.end(), level);
  return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

void LevelSpriteController::Show(int index) {
  if (image_ && index >= 0) image_->sprite = sprites[static_cast<size_t>(index)];
}

void LevelSpriteController::InitSprite() {
  if (!TableUsable()) return;
  // The nearest table level at or below the player's (and not below 0), found
  // in one pass: stepping down one level at a time took seconds at a huge level.
  const int32_t level = island_->Level();
  int32_t best = -1;
  for (int32_t l : levels) {
    if (l >= 0 && l <= level && l > best) best = l;
  }
  Show(best < 0 ? -1 : IndexOf(best));
}

void LevelSpriteController::UpdateSprite(const EventArgs&) {
  if (!TableUsable()) return;
  Show(IndexOf(island_->Level()));
}

void LevelSpriteController::Describe(Fields& f) const {
  std::vector<std::string> pairs;
  pairs.reserve(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    pairs.push_back(std::to_string(levels[i]) + ": " + (i < sprites.size() ? sprites[i] : "?"));
  }
  f.Add("levels", std::move(pairs));
  f.Add("sprite", image_ ? image_->sprite : std::string());
}

}  // namespace cove
