// A simple player for the headless run: taps the island, buys and upgrades
// what it can afford, levels up, taps ships now and then.
#pragma once

namespace cove {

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
bool TapObject(Scene& scene, class GameObject& o);

}  // namespace cove
