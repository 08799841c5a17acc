// IslandSpriteController: steps an island's picture through its list as the
// player reaches the island's milestones, saves the step per island
// (model/island_sprite_record.h), grows the island a little with each step
// and marks a change with a burst, a pulse and a floating text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace cove {

class Image;

class IslandSpriteController : public Component {
 public:
  COVE_COMPONENT(IslandSpriteController)

  // Scene configuration.
  std::vector<std::string> sprites;  // step 0 first
  Template changeSpriteEffectPref;
  Template changeSpriteTextPref;  // plays its own animation
  Vec3 effectScale{200, 200, 1};
  float sizeIncrease = 0.03f;
  int32_t islandNumber = 1;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  // Life that comes with the growth: entry i shows from picture i + 1 on (the
  // camp's chimney smoke, the fort's flag) and hides before it.
  std::vector<Ref<GameObject>> stepLife;

  // One step on, when the player's level is inside minLevel..maxLevel and a
  // picture is left. Called when the level-up window series is done.
  void ChangeSprite();
  // The burst and the pulse alone, the step unchanged.
  void PlayEffect();

  // The picture's size on the first frame, before any growth.
  Vec2 Original() const { return original_; }
  // Where the island rests: Original grown by every step taken so far. Pulses
  // (this one and the island tap) come back here.
  Vec2 RestingSize() const;
  // The step reached, as saved.
  int32_t IslandSpriteLevel() const;
  // The step of the last picture: no step goes past it.
  int32_t LastStep() const;

  // Run-time state.
  GameObject* changeSpriteEffect() const { return Alive(changeSpriteEffect_); }
  GameObject* changeSpriteText() const { return Alive(changeSpriteText_); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  static GameObject* Alive(const Ref<GameObject>& o);
  Routine ChangeRoutine();
  // Takes one step, saves it and shows its picture; false at the last picture.
  bool Step();
  void InitInfo();
  void ApplyGrowth();
  void MakeEffect();
  void ShowEffect();
  void Pulse();
  void HookIslandController();

  Image* image_ = nullptr;
  Vec2 original_{};
  Ref<GameObject> changeSpriteEffect_;
  Ref<GameObject> changeSpriteText_;
  bool hooked_ = false;
};

}  // namespace cove
