// ShipClick: the handler on a ship's picture. A tap sends the ship on a raid;
// what the ship's trigger area touches is handled here: the floating bonuses
// it picks up on its way out, and the screen borders, where it switches its
// wake off and shows a pointer counting down to its return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace cove {

class GameObject;
class Image;
class Island;
class IslandController;
class Ship;
class Text;
class Trail;

class ShipClick : public Component {
 public:
  COVE_COMPONENT(ShipClick)

  // Scene configuration (the ship's template) and what the pier and ship hand over.
  Ref<Ship> ship;
  Ref<Component> lifebuoys;  // the island's LifebuoyReceiver, handed over by the pier
  Template flyingText;
  Ref<GameObject> pointer;
  Ref<Image> arrow;
  Ref<Text> clock;
  Color color = Color::White();
  Ref<Trail> trail;
  Ref<IslandController> islandController;  // handed over by Ship::CreateShip
  // How far the pointers sit inside the view's edges, in world units; the
  // bottom one clears the menu bar, and a side one may be kept whole on screen.
  float pointerTopInset = 0.5f;
  float pointerBottomInset = 1.7f;
  float pointerSideInset = 0;

  // Flips the wake trail's emitting flag.
  void SwitchEmmiting();

  // Run-time state.
  bool isTimerActive() const { return isTimerActive_; }
  const std::string& borderName() const { return borderName_; }

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override;
  void OnTriggerEnter(GameObject& other) override;
  void Describe(Fields& f) const override;

 private:
  void PickUp(GameObject& bonus);
  void LeaveScreen(GameObject& border);
  void ComeBack();
  void SwitchEmmitingAfter(float seconds);
  Routine Pointer(float t, float T, bool side);
  Routine Show(float d);
  Routine Hide(float d);
  // Where the view of the ship's page is centred, in world units: the
  // pointer's place is measured from there.
  Vec2 ViewCentre() const;
  void PlacePointer(bool side);
  // Keeps the pointer where it was placed while the ship sails on under it.
  void HoldPointer();
  void SetArrow(float alpha, float scale);

  Island* island_ = nullptr;
  Ref<Camera> camera_;  // the main camera, taken when created
  bool isTimerActive_ = false;
  std::string borderName_;
  RoutineHandle pointerRoutine_;
  float clockShown_ = -1;  // the seconds the clock's text shows
  RoutineHandle fade_;
  Vec2 pointerPlace_{};     // from the view's centre, world units
  Vec3 pointerRotation_{};  // world rotation, the ship's as it left
  // The pointer as last placed: where, and the edit stamps of its chain of
  // transforms then. While all of it holds, placing it again would write
  // the very same values, and every frame of a raid would otherwise do so.
  struct Held {
    const RectTransform* transform;
    uint64_t stamp;
  };
  std::vector<Held> heldBy_;
  Vec2 heldAt_{};
  Vec3 heldRotation_{};
};

}  // namespace cove
