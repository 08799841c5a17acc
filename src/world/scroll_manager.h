// ScrollManager: places the vertical stack of island pages so that the page
// of the player's level fills the screen, and glides it there when asked,
// bringing the camera back over that page as it goes. The player may sail the
// view back to an earlier island; the next level-up brings it home.
#pragma once

#include <cstdint>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cove {

class CameraScroll;
class Island;
class RectTransform;

class ScrollManager : public Component {
 public:
  COVE_COMPONENT(ScrollManager)

  // Scene configuration.
  int32_t level = 0;       // player levels per island page
  Ref<GameObject> game;    // the canvas whose width every page takes
  float speed = 15;        // glide step per frame: speed x the physics step, in world units
  float unit = 2436;       // height of one page in canvas units
  Ref<CameraScroll> cameraScroll;  // the camera the glide brings back over its page

  // Glides the stack to the page of the current level (a running glide is not stopped).
  void Center();
  // Glides the view to island page `index` when it lies below the current
  // island's; any other index (the current island's, a locked one) brings
  // the view home.
  void ShowIsland(int32_t index);

  // The page in view once the stack rests: an earlier island the player
  // sailed back to, else the current island's.
  int32_t ViewIndex() const;
  bool away() const { return viewIndex_ >= 0; }

  // The page of the player's level; past the last island opened (a page
  // still under its lock overlay), that island's page.
  int32_t IslandIndex() const;
  // False while a lock overlay on page `index` names a level not reached yet.
  bool PageOpen(int32_t index) const;
  // The stack's local y that puts the page in view (ViewIndex).
  float TargetY() const;

  int32_t childCount() const { return childCount_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  Routine Glide();
  // "LevelUp": a view sailed back to an earlier island comes home.
  void ComeHome(const EventArgs& args);
  // Where the centre of page `index` will be, in world units, once the stack
  // has moved from its local position `now` to `target`.
  float PageCentreAt(int32_t index, Vec3 now, Vec3 target) const;

  RectTransform* rect_ = nullptr;
  Island* island_ = nullptr;
  int32_t childCount_ = 0;
  int32_t viewIndex_ = -1;  // an earlier island in view, or -1 at home
  bool subscribed_ = false;
};

}  // namespace cove
