// The price label's number form.
#include "upgrades/price_manager.h"

#include <cctype>
#include <utility>

#include "core/number_text.h"
#include "engine/game_object.h"
#include "ui/text_manager.h"

namespace cove {

PriceText FormatPrice(int32_t money) {
  // The game's short form, its suffix letter split off into the postfix.
  std::string text = NumberText(money);
  PriceText p;
  if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.back()))) {
    p.suffix = text.substr(text.size() - 1);
    text.pop_back();
  }
  p.text = std::move(text);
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
