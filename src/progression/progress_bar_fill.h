// ProgressBarFill: a level title and experience bar refreshed every frame,
// for places that are not told about experience changes.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class Island;

class ProgressBarFill : public Component {
 public:
  COVE_COMPONENT(ProgressBarFill)

  // Scene configuration.
  Ref<Image> fill;
  Ref<Text> text;

  void Update() override;

 private:
  Island& island() const;
};

}  // namespace cove
