// TextManager: a label written as prefix + text + postfix. Other components
// set the three parts; the label follows on the next frame.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace cove {

class TextManager : public Component {
 public:
  COVE_COMPONENT(TextManager)

  // The parts, set by other components.
  std::string prefix;
  std::string text;
  std::string postfix;

  // The text last written.
  const std::string& content() const { return content_; }

  void Start() override;
  void Update() override;
  void Describe(Fields& f) const override;

 private:
  void Write();

  std::string oldPrefix_;
  std::string oldText_;
  std::string oldPostfix_;
  std::string content_;
  Ref<Text> label_;
};

}  // namespace cove
