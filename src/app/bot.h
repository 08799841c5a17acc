// A steady player for the headless run and the balance report: collects the
// windows that ask for it, levels up on whichever island shows the button,
// taps the open island in view, saves for the next ship and otherwise buys the
// cheapest upgrade on any open island, and sends a ship on a raid now and then.
// It finds everything by component, never by object path.
#pragma once

#include <cstdint>
#include <vector>

namespace cove {

class GameObject;
class IslandController;
class PierManager;
class Scene;

class Bot {
 public:
  // One decision round; call it a few times a second of game time.
  void Act(Scene& scene);

 private:
  int round_ = 0;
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
