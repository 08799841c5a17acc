// How a text is set: its lines wrapped to a width by the widths a font
// gives, the same for every backend, so the window, the screenshot and the
// page break a label's words at the same places.
#pragma once

#include <string>
#include <vector>

namespace cove {

class TextLayout {
 public:
  virtual ~TextLayout() = default;

  // A line's width at `px` pixels a letter.
  virtual float Width(const std::string& line, int px, bool bold) = 0;
  // From one line's top to the next one's.
  virtual float LineSkip(int px, bool bold) = 0;
  // From a line's top to its baseline.
  virtual float Ascent(int px, bool bold) = 0;

  // The text's lines: its own line breaks kept, and with a width above 0
  // its words wrapped greedily to fit it (a word wider than the width keeps
  // a line of its own). A closing line break starts no line.
  std::vector<std::string> Wrap(const std::string& text, int px, bool bold, float width);
};

}  // namespace cove
