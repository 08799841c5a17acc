// Widths from the page's canvas, kept: a label's words are asked again and again.
#include "web/web_text_layout.h"

#include "web/js_imports.h"

namespace cove {

float WebTextLayout::Width(const std::string& line, int px, bool bold) {
  std::string key = std::to_string(px) + (bold ? "b|" : "|") + line;
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  if (widths_.size() > 20000) widths_.clear();  // counters make new strings all the time
  const float w = cove_js_text_width(line.data(), line.size(), px, bold ? 1 : 0);
  widths_.emplace(std::move(key), w);
  return w;
}

}  // namespace cove
