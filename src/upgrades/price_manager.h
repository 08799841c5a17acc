// PriceManager: a price label bound to a control; the label is the
// TextManager of the same object. Writes a whole amount in the game's short
// form, the number as the text and its suffix letter as the postfix
// ("12.34" and "K").
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"

namespace cove {

// An amount in the short form, split into the number and its suffix letter.
struct PriceText {
  std::string text;
  std::string suffix;
};
PriceText FormatPrice(int32_t money);

class PriceManager : public Component {
 public:
  COVE_COMPONENT(PriceManager)

  // Scene configuration; `postfix` is replaced by the suffix of the last price.
  std::string prefix;
  std::string postfix;

  // Writes the amount into the composed label of this object.
  void SetPrice(int32_t money);
};

}  // namespace cove
