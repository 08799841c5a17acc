// BonusGenerator: the bonus spawner of one sea area. Every few seconds it puts
// a bonus of a randomly chosen unlocked kind on a free spawn point among its
// descendants, and it scatters extra bonuses when other parts of the game ask.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "rewards/bonus.h"

namespace cove {

class BonusPoint;
class GameObject;
class Island;
class RectTransform;

class BonusGenerator : public Component {
 public:
  COVE_COMPONENT(BonusGenerator)

  // Scene configuration.
  int32_t bonusDelay = 0;  // seconds between placements
  std::vector<cove::Bonus> bonuses;

  // A kind drawn by weight among those unlocked at the player's level; null
  // when the table is empty or nothing is unlocked yet.
  const cove::Bonus* RandomBonus() const;
  // Creates the template under the point, at a random spot of the bonus's own
  // rectangle, and marks the point occupied.
  void SetBonus(RectTransform& point, const Template& t);
  // Up to `count` bonuses of the kind at table index `bonus`, unlocked or not.
  void Bonus(int32_t bonus, int32_t count);
  // Up to `count` bonuses, each of a freshly drawn kind.
  void InstantiateRandomBonus(int32_t count);

  // Run-time state.
  int32_t curDelay() const { return curDelay_; }
  GameObject* _bonus() const { return bonus_.get(); }
  Island* island() const { return &Store(); }
  // The free spawn points now: on active objects and not occupied.
  std::vector<Ref<BonusPoint>> FreePoints() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) const override;

 private:
  Routine BonusSpawner();
  void Place(int32_t count, const std::function<const Template*()>& kind);
  Island& Store() const;

  int32_t curDelay_ = 0;
  Ref<GameObject> bonus_;
  RoutineHandle spawner_;
};

}  // namespace cove
