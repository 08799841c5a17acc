// WindowNewShip: the level-up queue's announcement of a ship whose pier opens
// at the new level, with the ship's name and icon.
#pragma once

#include <vector>

#include "core/event_manager.h"
#include "engine/ref.h"
#include "ui/window_base.h"

namespace cove {

class GameObject;
class Image;
class Island;
class PierManager;
class Text;

class WindowNewShip : public WindowBase {
 public:
  COVE_COMPONENT(WindowNewShip)

  // Scene configuration: one pier holder per island.
  Ref<Text> shipName;
  Ref<Image> shipIcon;
  std::vector<Ref<GameObject>> piersArray;

  // The queue's turn: applies when an active pier opens at this level.
  void Open(const EventArgs& args) override;
  // Also the window's button action.
  void Close() override;

  // Run-time state: the pier last announced.
  PierManager* announced() const { return announced_.get(); }

  void Describe(Fields& f) const override;

 private:
  Island& Store() const;

  Ref<PierManager> announced_;
};

}  // namespace cove
