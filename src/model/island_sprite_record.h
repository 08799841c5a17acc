// IslandSpriteRecord: the picture step an island has reached at its
// milestones ("IslandSpriteLevel_" + island number); it only grows.
#pragma once

#include <cstdint>
#include <string>

namespace cove {

class Island;
class Scene;

class IslandSpriteRecord {
 public:
  static IslandSpriteRecord& Of(Scene& scene, int32_t islandNumber);

  IslandSpriteRecord(Island& island, const std::string& key);
  // Creates the key a new save lacks: the first picture.
  void Init();

  // A damaged save below zero reads as the first picture.
  // Between 0 and `last` (the island's number of pictures), whatever the
  // save holds: a larger step would grow the island past its last picture.
  int32_t step(int32_t last) const;
  void SetStep(int32_t step);

 private:
  Island& island_;
  std::string key_;
};

}  // namespace cove
