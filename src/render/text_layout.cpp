// Word wrapping shared by every backend.
#include "render/text_layout.h"

#include <algorithm>

namespace cove {

// Splits the text at line breaks, then fills lines word by word, measuring the whole candidate
// line through the subclass's Width each time.
std::vector<std::string> TextLayout::Wrap(const std::string& text, int px, bool bold, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    // Without a further break find gives npos, which min turns into the text's end.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string para = text.substr(start, end - start);
    if (width <= 0) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t at = 0;
      for (;;) {
        const size_t space = std::min(para.find(' ', at), para.size());
        const std::string word = para.substr(at, space - at);
        std::string next = line.empty() ? word : line + " " + word;
        if (!line.empty() && Width(next, px, bold) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = std::move(next);
        }
        if (space >= para.size()) break;
        at = space + 1;
      }
      lines.push_back(line);
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  // "a\n" splits into "a" and an empty line, which is dropped; "a\n\n" keeps one blank line.
  if (lines.size() > 1 && !text.empty() && text.back() == '\n') lines.pop_back();
  return lines;
}

}  // namespace cove
