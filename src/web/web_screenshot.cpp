// Screenshots in the page: it writes no files, and the browser takes its own.
#include "app/screenshot.h"

namespace cove {

std::vector<uint32_t> RenderPixels(const DrawList&, const SpriteAtlas&, int, int, std::string* error) {
  if (error) *error = "the page draws on its canvas only";
  return {};
}

bool SaveScreenshot(const Scene&, const SpriteAtlas&, const std::string&, std::string* error, int) {
  if (error) *error = "the page writes no files: take the browser's screenshot of the canvas";
  return false;
}

bool CanWriteScreenshot(const std::string&, std::string* error) {
  if (error) *error = "the page writes no files";
  return false;
}

}  // namespace cove
