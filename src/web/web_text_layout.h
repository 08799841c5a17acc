// The page's text layout: widths measured by the browser in the page's own
// font (DejaVu Sans, sent with the page), its line height and ascent the
// font's own, so the resolver sets the page's lines as the window's.
#pragma once

#include <string>
#include <unordered_map>

#include "render/text_layout.h"

namespace cove {

class WebTextLayout : public TextLayout {
 public:
  float Width(const std::string& line, int px, bool bold) override;
  float LineSkip(int px, bool) override { return static_cast<float>(px) * kLineSkip; }
  float Ascent(int px, bool) override { return static_cast<float>(px) * kAscent; }

 private:
  // DejaVu Sans per em: ascender plus descender, and ascender (no line gap).
  static constexpr float kLineSkip = 1.164f, kAscent = 0.928f;
  std::unordered_map<std::string, float> widths_;
};

}  // namespace cove
