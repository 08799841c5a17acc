// WorldButton: the world panel. A world button that flips between two faces
// and unfolds a list of island buttons; an island button highlights itself
// and scrolls the world map to its island, and sails the view to that
// island's page (an earlier one; the current island's brings it home); a release anywhere else folds the
// panel. Shown only from its unlock level.
#pragma once

#include <cstdint>
#include <vector>

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace cove {

class Island;
class ScrollManager;

class WorldButton : public Component {
 public:
  COVE_COMPONENT(WorldButton)

  // Scene configuration.
  int32_t unlockLevel = 3;
  Ref<Button> btn;
  Ref<GameObject> opened;  // the button's face while the panel is open
  Ref<GameObject> closed;  // the button's face while the panel is closed
  Ref<VerticalLayoutGroup> group;
  float switchDuration = 0.2f;
  float scrollDuration = 0.5f;
  Vec2 spacingVector{};  // x: list spacing when open, y: when closed
  std::vector<Ref<Button>> islandButtons;  // index = island id
  Color selected = Color::White();
  Color unselected = Color::White();
  Ref<GameObject> content;  // the map content, scrolled vertically
  Ref<ScrollManager> stack;  // the island stack an island button sails the view to

  // Bound to the world button.
  void Switch();
  void Open();
  void Close();
  // Bound to island button id.
  void SelectIsland(int32_t id);
  // Shows the panel once the player's level reaches unlockLevel.
  void CheckLevel();
  // "LevelUp" handler.
  void CheckLevel(const EventArgs& args);
  // Island button id gets the selected colour, every other one the unselected.
  void SetColor(int32_t id);

  bool isOpened() const { return isOpened_; }
  bool switching() const { return switchRoutine_.IsRunning(); }
  int32_t curId() const { return curId_; }
  int32_t id() const { return id_; }
  int32_t click() const { return click_; }
  bool scrolling() const { return scrolling_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  Routine SwitchGroup(float spacing, float duration);
  Routine ScrollTo(int32_t id, float duration);
  void Flip(const Ref<GameObject>& from, const Ref<GameObject>& to);
  void StartSpacing(float spacing);
  void Subscribe();
  void Unsubscribe();
  float ContentHeight() const;

  Island* island_ = nullptr;
  bool isOpened_ = false;
  RoutineHandle switchRoutine_;
  int32_t curId_ = -1;
  int32_t id_ = 0;
  int32_t click_ = 0;
  bool scrolling_ = false;
  bool subscribed_ = false;
};

}  // namespace cove
