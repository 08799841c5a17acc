// A steady player for the headless run and the balance report: collects the
// windows that ask for it, levels up on whichever island shows the button,
// taps the open island in view, saves for the next ship and otherwise buys the
// cheapest upgrade on any open island, and sends a ship on a raid now and then.
// It finds everything by component, never by object path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/ref.h"

namespace cove {

class GameObject;
class GlobalUpgradeButton;
class IslandController;
class PierManager;
class RouletteRotation;
class Scene;
class ScreenLevel;

// One purchase the bot made.
struct Purchase {
  enum class Kind { Ship, Detail, Upgrade };
  Kind kind = Kind::Ship;
  int32_t island = 1;
  std::string what;    // the ship ("Sloop"), its detail ("Sloop Hull") or the upgrade ("Earnings")
  int32_t step = 1;    // the ship 1; a detail's or an upgrade's level reached
  BigDigit price;      // what it cost: money, or black marks when `marks`
  bool marks = false;

  // "Sloop", "Sloop Hull 3", "Earnings 2".
  std::string Name() const { return kind == Kind::Ship ? what : what + " " + std::to_string(step); }
};

class Bot {
 public:
  // One decision round; call it a few times a second of game time.
  void Act(Scene& scene);

  // Told of every purchase as it is made.
  std::function<void(const Purchase&)> onPurchase;
  // Whether, at the last round's look, anything on offer on the island in
  // view could be paid: the end of a wait for the player.
  bool affordable() const { return affordable_; }

  // What the bot may look at, found once per scene: the windows' buttons,
  // the level screens, islands, piers, upgrades and wheels are all built with
  // the scene, and ships are reached through their piers. Each round then
  // looks only at these instead of walking the whole tree.
  struct Index {
    std::vector<Ref<GameObject>> collect;
    std::vector<Ref<ScreenLevel>> levels;
    std::vector<Ref<IslandController>> islands;
    std::vector<Ref<PierManager>> piers;
    std::vector<Ref<GlobalUpgradeButton>> globals;
    std::vector<Ref<RouletteRotation>> wheels;
  };

 private:
  const Index& IndexOf(Scene& scene);

  int round_ = 0;
  bool affordable_ = false;
  const Scene* indexed_ = nullptr;
  Ref<GameObject> anchor_;  // null once the indexed scene is gone
  Index index_;
};

// Taps an object as a player would: press and release at its centre. True
// when the object is the one that takes the tap there.
bool TapObject(Scene& scene, GameObject& o);

// The open island whose centre is on the screen; while none is (the view
// gliding between pages), the newest open one, where the view is going.
IslandController* OpenIslandInView(const std::vector<IslandController*>& islands, int32_t level);

// The pier can sell at this level: its own level is reached and so is its island's.
bool PierIsOpen(const PierManager& pier, int32_t level);

}  // namespace cove
