// How much room a text takes, measured with the font the drawer uses, in
// design units: for checks that every text fits its box.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace cove {

class TextMetrics {
 public:
  // Throws std::runtime_error when no usable font is found.
  TextMetrics();
  ~TextMetrics();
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

 private:
  TTF_Font* Font(float fontSize, bool bold);

  std::string fontPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace cove
