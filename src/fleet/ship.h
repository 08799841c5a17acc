// Ship: one bought ship of an island. It circles the island on its arm, sails
// off the screen on a raid (after a set turn or when tapped), stays away for
// its raid time and comes back with a coin worth its reward.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/big_digit.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class ParticleEffect;

class CoinCatcher;
class GameObject;
class Island;
class IslandController;

class Ship : public Component {
 public:
  COVE_COMPONENT(Ship)

  // Scene configuration (set in the ship's template).
  Ref<GameObject> _rise;  // the arm: pivot at the island's centre, rotated by `angle`
  Ref<GameObject> _icon;  // the ship's picture at (-rise, y) in the arm's frame
  Ref<GameObject> _coin;  // the raid coin (a CoinCatcher), a descendant of the icon
  Ref<GameObject> hand;   // the tutorial hand; optional
  // A splash on the sea where the ship turns for its raid and where it comes
  // home with its coin; optional, and only seen with the ambient motion on.
  Ref<ParticleEffect> splash;
  float riseOutOfScreen = 1700;
  // Tells the scene's bonus tutorial to begin; empty when the scene has none.
  std::function<void()> beginBonusTutorial;

  // Raid boosts of the current raid, raised by bonuses and reset by the coin.
  int32_t rewardModifier = 1;
  float raidTimeModifier = 0;

  void CreateShip(float rise, float angle, float size, const std::string& picture, float speedAngle,
                  float speedLinear, float speedRaidModifier, float raidTime, const BigDigit& reward,
                  int32_t islandNumber, const std::string& shipName,
                  const Ref<IslandController>& islandController);
  void SetShip(float size, const std::string& picture);
  // Applied at the next UpdateShip.
  void SetSize(float size) { size_ = size; }
  void SetRaid(float raidTime, const BigDigit& reward);
  void SetLocation(float rise, float angle);
  void SetSpeed(float speedAngle, float speedLinear, float speedRaidModifier);
  void UpdateShip();
  // A raid the player starts by tapping the ship.
  void BeginRaid();
  // The automatic raid after circleMax degrees.
  void BeginRaidFromIsland();
  void SendStatistic();

  // Seconds the current raid keeps the ship away.
  float RaidTime() const;
  // Seconds of one whole raid cycle left to itself, at its island's speed
  // now: circling to its turn, sailing out, away for its raid time (no
  // bonus), and back to the orbit. 0 when it would never come round.
  double CycleSeconds() const;
  // Set by a tutorial that asks for the coin's tap: the coin waits beside
  // the ship at its return and is caught only when the next raid starts.
  bool keepCoinOnReturn = false;

  bool InRaid() const { return inRaid_; }
  bool IsRotate() const { return isRotate_; }
  bool Direction() const { return direction_; }
  const std::string& ShipName() const { return shipName_; }
  bool ShipTutorial();
  void SetShipTutorial(bool on);

  // Run-time state.
  float rise() const { return rise_; }
  float angle() const { return angle_; }
  float size() const { return size_; }
  int32_t islandNumber() const { return islandNumber_; }
  const BigDigit& reward() const { return reward_; }
  float raidTime() const { return raidTime_; }
  float speedAngle() const { return speedAngle_; }
  float speedLinear() const { return speedLinear_; }
  float speedRaidModifier() const { return speedRaidModifier_; }
  float globalSpeedModifier() const { return globalSpeedModifier_; }
  float circle() const { return circle_; }
  float circleMax() const { return circleMax_; }
  // The picture the icon shows.
  std::string picture() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Describe(Fields& f) const override;

 private:
  Routine Raid();
  Routine Hand();
  Routine HandOff();
  void StartRaid(bool fromIsland);
  void PlaceIcon(float y);
  float IconY() const;
  void ApplyIconFacing();
  void CatchCoinIfShowing();
  void Splash();
  CoinCatcher* Coin() const;
  float GlobalSpeed() const;
  float GlobalEarnings() const;

  Island* island_ = nullptr;
  float rise_ = 0;
  float angle_ = 0;
  float size_ = 1;
  bool direction_ = false;
  int32_t islandNumber_ = 1;
  std::string shipName_;
  BigDigit reward_;
  float raidTime_ = 0;
  float _speedAngle = 0;
  float speedAngle_ = 0;
  float speedLinear_ = 0;
  float speedRaidModifier_ = 0;
  float globalSpeedModifier_ = 0;
  float circle_ = 0;
  float circleMax_ = 200;
  bool inRaid_ = false;
  bool isRotate_ = true;
  RoutineHandle raid_;
};

}  // namespace cove
