// WindowSound: a window's sounds as it opens and closes, on the object that
// is shown and hidden. A window is heard opening once it is still shown the
// frame after: one shown only while it decides it has nothing to show (the
// offline reward at start) is not heard at all.
#pragma once

#include <string>

#include "engine/component.h"

namespace cove {

class WindowSound : public Component {
 public:
  COVE_COMPONENT(WindowSound)

  // Scene configuration: sound names; empty for none.
  std::string open = "window_open";
  std::string close = "window_close";

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  bool pending_ = false;  // shown, not heard yet
  long long shownFrame_ = 0;
  bool heard_ = false;  // its opening was heard
};

}  // namespace cove
