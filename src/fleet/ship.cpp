// The ship's raid cycle: circling on its arm, the raid routine, the coin it
// brings back, and the tutorial hand.
#include "fleet/ship.h"

#include <cmath>

#include "core/event_manager.h"
#include "core/island.h"
#include "core/save_keys.h"
#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fleet/coin_catcher.h"
#include "fleet/ship_click.h"
#include "model/global_upgrade_record.h"
#include "model/tutorial_flags.h"

namespace cove {

namespace {

// Lower bound first, as the engine the game grew up on clamps: a configured
// lower bound above the upper one wins instead of being undefined.
float ClampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// With direction_ true the ship circles by rising angles and its icon sails towards falling y;
// false reverses both.
float Sign(bool direction) { return direction ? 1.0f : -1.0f; }

}  // namespace

void Ship::Awake() { island_ = &Island::Instance(scene()); }

// Only stores the settings and passes the picture and controller on. Turning speed, signs, arm and
// scale are worked out from them in UpdateShip, which Start calls.
void Ship::CreateShip(float rise, float angle, float size, const std::string& picture, float speedAngle,
                      float speedLinear, float speedRaidModifier, float raidTime, const BigDigit& reward,
                      int32_t islandNumber, const std::string& shipName,
                      const Ref<IslandController>& islandController) {
  island_ = &Island::Instance(scene());
  rise_ = rise;
  angle_ = angle;
  SetShip(size, picture);
  _speedAngle = speedAngle;
  speedLinear_ = speedLinear;
  speedRaidModifier_ = speedRaidModifier;
  raidTime_ = raidTime;
  reward_ = reward;
  islandNumber_ = islandNumber;
  shipName_ = shipName;
  if (_icon) {
    if (auto* click = _icon->GetComponent<ShipClick>()) click->islandController = islandController;
  }
}

void Ship::SetShip(float size, const std::string& picture) {
  size_ = size;
  if (_icon) {
    if (auto* image = _icon->GetComponent<Image>()) image->sprite = picture;
  }
}

std::string Ship::picture() const {
  if (!_icon) return {};
  auto* image = _icon->GetComponent<Image>();
  return image ? image->sprite : std::string{};
}

void Ship::SetRaid(float raidTime, const BigDigit& reward) {
  raidTime_ = raidTime;
  reward_ = reward;
}

void Ship::SetLocation(float rise, float angle) {
  rise_ = rise;
  angle_ = angle;
}

// The angular value takes effect at the next UpdateShip, which also gives the linear speed the
// sign of direction_. That call resets the raid boosts too.
void Ship::SetSpeed(float speedAngle, float speedLinear, float speedRaidModifier) {
  _speedAngle = speedAngle;
  speedLinear_ = speedLinear;
  speedRaidModifier_ = speedRaidModifier;
}

bool Ship::ShipTutorial() { return TutorialFlags::Of(scene()).ShipTutorial(); }

void Ship::SetShipTutorial(bool on) { TutorialFlags::Of(scene()).SetShipTutorial(on); }

// Each whole step of raidTimeModifier halves the stay: 60 seconds with a modifier of 2 gives 60 /
// 4 = 15.
float Ship::RaidTime() const { return raidTime_ / std::pow(2.0f, raidTimeModifier); }

double Ship::CycleSeconds() const {
  // The speeds FixedUpdate and Raid move at, over the distances they cover.
  const float g = GlobalSpeed();
  const double turn = std::fabs(speedAngle_) * g;
  const double out = std::fabs(speedLinear_) * speedRaidModifier_ * g;
  const double back = std::fabs(speedLinear_);
  // A zero speed would divide by zero below; written as a negated test, this also turns NaN away.
  if (!(turn > 0) || !(out > 0) || !(back > 0)) return 0;
  const double away = riseOutOfScreen;
  // With 200 degrees at 10 per second, 1700 units out at 200 per second, a 30 second raid and 1700
  // back at 100, this is 20 + 8.5 + 30 + 17 = 75.5 seconds. The way back uses neither the raid
  // factor nor the global speed, just as in Raid.
  return circleMax_ / turn + away / out + raidTime_ + away / back;
}

float Ship::GlobalSpeed() const {
  return GlobalUpgradeRecord::SavedValue(scene(), SaveKeys::GlobalUpgrade("GlobalSpeed", islandNumber_));
}

float Ship::GlobalEarnings() const {
  return GlobalUpgradeRecord::SavedValue(scene(), SaveKeys::GlobalUpgrade("GlobalEarnings", islandNumber_));
}

void Ship::Start() {
  UpdateShip();
  const Rect safe = scene().screen().safeArea;
  const float halfW = safe.width / 2, halfH = safe.height / 2;
  // Half the safe area's diagonal plus 5%, but never below the configured distance. A 1920 x 1080
  // area gives about 1157, so the default 1700 stands; 3840 x 2160 gives about 2313.
  riseOutOfScreen = ClampLowFirst(1.05f * std::sqrt(halfH * halfH + halfW * halfW), riseOutOfScreen, 5000);
  if (ShipTutorial()) {
    StartRoutine(Hand());
    StartRoutine(HandOff());
    if (beginBonusTutorial) beginBonusTutorial();
  } else if (hand) {
    hand->Destroy();
  }
}

void Ship::ApplyIconFacing() {
  if (!_icon) return;
  RectTransform& t = _icon->transform();
  // The half turn and the mirroring go together, so the picture faces its course in both
  // directions.
  t.SetLocalEulerAngles({0, 0, direction_ ? 0.0f : 180.0f});
  t.SetLocalScale({size_ * (direction_ ? -1.0f : 1.0f), size_, 1});
}

float Ship::IconY() const { return _icon ? _icon->transform().localPosition().y : 0.0f; }

void Ship::PlaceIcon(float y) {
  if (!_icon) return;
  RectTransform& t = _icon->transform();
  // x stays at the orbit radius and only y moves, so a raid leaves along the orbit's tangent; y =
  // 0 is the ship's place on the orbit.
  t.SetLocalPosition({-rise_, y, t.localPosition().z});
}

// Rebuilds everything that depends on direction_, size_ or the tutorial. It can run repeatedly,
// since signs are put on absolute values. It also clears the raid boosts, so Raid must work out
// its payout first.
void Ship::UpdateShip() {
  const bool tutorial = ShipTutorial();
  if (_rise) {
    RectTransform& arm = _rise->transform();
    arm.SetSizeWithCurrentAnchors(0, rise_);
    arm.SetSizeWithCurrentAnchors(1, 10);
    arm.SetLocalEulerAngles({0, 0, angle_});
  }
  // The arm's size moves its anchors; keep the icon on the orbit radius.
  PlaceIcon(IconY());
  ApplyIconFacing();
  const float s = Sign(direction_);
  // In the tutorial a speed of 20 becomes 8 and the turn doubles to 400 degrees, so at global
  // speed 1 the first raid starts by itself after 50 seconds instead of 10.
  speedAngle_ = (tutorial ? std::fabs(_speedAngle / 2.5f) : std::fabs(_speedAngle)) * s;
  speedLinear_ = std::fabs(speedLinear_) * s;
  rewardModifier = 1;
  raidTimeModifier = 0;
  circleMax_ = tutorial ? 400.0f : 200.0f;
}

void Ship::FixedUpdate() {
  // Both flags are needed: on the way home inRaid_ is already false, but the ship must not circle
  // until it reaches the orbit.
  if (!inRaid_ && isRotate_) {
    const float g = GlobalSpeed();
    globalSpeedModifier_ = g;
    const float turn = g * speedAngle_ * scene().deltaTime();
    circle_ += turn;
    angle_ += turn;
    if (_rise) _rise->transform().SetLocalEulerAngles({0, 0, angle_});
  }
  if (std::fabs(circle_) >= circleMax_) {
    circle_ = 0;
    CatchCoinIfShowing();
    BeginRaidFromIsland();
  }
}

// A tap also works while the ship is sailing home, as only inRaid_ blocks it. It ends the
// tutorial, which an automatic raid does not.
void Ship::BeginRaid() {
  if (inRaid_) return;
  if (ShipTutorial()) SetShipTutorial(false);
  StartRaid(false);
}

void Ship::BeginRaidFromIsland() {
  if (inRaid_ || !isRotate_) return;
  StartRaid(true);
}

void Ship::StartRaid(bool fromIsland) {
  inRaid_ = true;
  CatchCoinIfShowing();
  Splash();
  // A ship on its way back is sent out again from where it is.
  if (raid_) StopRoutine(raid_);
  // The old routine has to be stopped first, or two of them would move the same icon and flip
  // direction_.
  raid_ = StartRoutine(Raid());
  EventManager::SendEvent(scene(), EventNames::kShipGoToRaid, {shipName_, fromIsland});
}

void Ship::SendStatistic() { EventManager::SendEvent(scene(), EventNames::kShipClicked, {shipName_}); }

CoinCatcher* Ship::Coin() const { return _coin ? _coin->GetComponent<CoinCatcher>() : nullptr; }

void Ship::CatchCoinIfShowing() {
  if (!_coin || !_coin->activeSelf()) return;
  if (auto* coin = Coin()) coin->CatchCoin();
}

Routine Ship::Raid() {
  isRotate_ = false;
  // Read once for the whole way out, because FixedUpdate does not refresh it while the ship is not
  // circling.
  globalSpeedModifier_ = GlobalSpeed();
  // Sail out along the arm until off the screen.
  for (;;) {
    PlaceIcon(IconY() - speedLinear_ * speedRaidModifier_ * globalSpeedModifier_ * scene().deltaTime());
    if (std::fabs(IconY()) >= riseOutOfScreen) break;
    co_await NextFrame();
  }
  // Speed bonuses picked up on the way out shorten the time away.
  co_await WaitSeconds(RaidTime());
  // Must come before UpdateShip, which sets rewardModifier back to 1. A reward of 100 with
  // modifier 3 and earnings 1.5 pays 450.
  const BigDigit amount = reward_ * rewardModifier * GlobalEarnings();
  if (auto* coin = Coin()) coin->ActivateCoin(amount);

  // The flip reverses the sailing sign as well, so a ship that left towards positive y reappears
  // at positive y and sails down to 0, then circles the other way.
  direction_ = !direction_;
  PlaceIcon(riseOutOfScreen * Sign(direction_));
  inRaid_ = false;
  UpdateShip();

  // About two frames of travel at raid speed: 100 x 2 x 0.02 x 2 = 8 units.
  const float tolerance = std::fabs(speedLinear_ * speedRaidModifier_ * scene().deltaTime() * 2);
  const float side = Sign(direction_);
  // A long frame or a small raid factor can step past the orbit; a ship
  // that has crossed it is home rather than sailing on for ever.
  while (std::fabs(IconY()) > tolerance && IconY() * side > 0) {
    PlaceIcon(IconY() - speedLinear_ * scene().deltaTime());
    co_await NextFrame();
  }
  isRotate_ = true;
  Splash();
  if (!keepCoinOnReturn) CatchCoinIfShowing();
}

void Ship::Splash() {
  if (!splash || !_icon || !scene().Shared<AmbientMotionSwitch>().on) return;
  // Left on the water where it happened: the splash is not the icon's child.
  splash->transform().SetPosition(_icon->transform().position());
  splash->gameObject().SetActive(true);
  splash->Play();
}

// If the tutorial ends during the wait, the hand is switched on and destroyed in the same step.
Routine Ship::Hand() {
  co_await WaitSeconds(4.5);
  if (hand) hand->SetActive(true);
  while (ShipTutorial()) {
    // Upright while the ship turns.
    if (hand) hand->transform().SetEulerAngles({0, 0, 0});
    co_await NextFrame();
  }
  if (hand) hand->Destroy();
}

// Counted from the same start as Hand, so the hand shows for about 6.5 seconds.
Routine Ship::HandOff() {
  co_await WaitSeconds(11);
  if (hand) hand->SetActive(false);
}

void Ship::Describe(Fields& f) const {
  f.Add("rise", rise_);
  f.Add("angle", angle_);
  f.Add("size", size_);
  f.Add("direction", direction_);
  f.Add("islandNumber", islandNumber_);
  f.Add("ShipName", shipName_);
  f.Add("reward", BigField{reward_.Mantissa(), reward_.Exponent(), reward_.ToString()});
  f.Add("raidTime", raidTime_);
  f.Add("rewardModifier", rewardModifier);
  f.Add("raidTimeModifier", raidTimeModifier);
  f.Add("_speedAngle", _speedAngle);
  f.Add("speedAngle", speedAngle_);
  f.Add("speedLinear", speedLinear_);
  f.Add("speedRaidModifier", speedRaidModifier_);
  f.Add("globalSpeedModifier", globalSpeedModifier_);
  f.Add("circle", circle_);
  f.Add("circleMax", circleMax_);
  f.Add("riseOutOfScreen", riseOutOfScreen);
  f.Add("InRaid", inRaid_);
  f.Add("IsRotate", isRotate_);
}

}  // namespace cove
