// WindowBase: the modal window. Its base open and close show and hide the
// backdrop and the rays; the windows of the level-up queue derive from it.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui/i_interface_window.h"

namespace cove {

class InterfaceIerarchy;

// A window taking part in a queue sits under the queue's object and keeps
// this contract: Open either applies (calls WindowBase::Open, then fills and
// shows its content) or declines by calling its own Close at once, without
// the base Open; Close calls WindowBase::Close, hides what else it showed and
// then NextInQueue(), exactly once.
class WindowBase : public Component, public IInterfaceWindow {
 public:
  COVE_COMPONENT(WindowBase)

  // Scene configuration; either may be absent.
  Ref<GameObject> back;
  Ref<GameObject> rays;

  void Open(const EventArgs& args) override;
  void Close() override;

  // Run-time state: set only by the window itself.
  bool Opened() const { return opened_; }

  // The queue on the parent object, or null when the window stands alone.
  InterfaceIerarchy* ParentQueue() const;
  // Hands the turn to the next window of the parent's queue, if there is one.
  void NextInQueue();

  // Subclasses that add fields call this first.
  void Describe(Fields& f) const override;

 private:
  bool opened_ = false;
};

}  // namespace cove
