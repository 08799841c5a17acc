// How much room a text takes, measured with the font the drawer uses, in
// design units: for checks that every text fits its box. It is also the
// native backends' text layout: the drawer sets its lines by it.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "render/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace cove {

class TextMetrics : public TextLayout {
 public:
  // Throws std::runtime_error when no usable font is found.
  TextMetrics();
  ~TextMetrics() override;
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  struct Extent {
    float width = 0, height = 0;
    int lines = 0;
  };
  // The text set at fontSize on one line (explicit line breaks kept); with a
  // wrapWidth above 0, wrapped as the drawer wraps it in a box that wide.
  Extent Measure(const std::string& text, float fontSize, bool bold, float wrapWidth = 0);
  float LineHeight(float fontSize, bool bold);

  float Width(const std::string& line, int px, bool bold) override;
  float LineSkip(int px, bool bold) override;
  float Ascent(int px, bool bold) override;
  // The font at px pixels (6 to 400), opened once.
  TTF_Font* FontAt(int px, bool bold);

 private:
  std::string fontPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace cove
