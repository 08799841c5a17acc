// The price label's number form.
#include "upgrades/price_manager.h"

#include "core/float_text.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/game_object.h"
#include "ui/text_manager.h"

namespace cove {

PriceText FormatPrice(int32_t money) {
  static constexpr std::array<std::string_view, 6> kSuffixes{"K", "M", "B", "T", "q", "Q"};
  float v = static_cast<float>(money);
  size_t d = 0;
  while (v >= 1000.0f) {
    v /= 1000.0f;
    ++d;
  }
  PriceText p;
  if (d > 0) p.suffix = d <= kSuffixes.size() ? std::string(kSuffixes[d - 1]) : "?";
  p.text = FloatText(v);
  if (p.text.size() >= 5) p.text.resize(5);
  return p;
}

void PriceManager::SetPrice(int32_t money) {
  PriceText p = FormatPrice(money);
  postfix = p.suffix;
  auto* label = gameObject().GetComponent<TextManager>();
  if (!label) return;
  label->prefix = prefix;
  label->text = p.text;
  label->postfix = postfix;
}

}  // namespace cove
