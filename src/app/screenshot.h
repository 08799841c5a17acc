// Pictures of the scene without a display: the draw list on a software surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cove {

class Scene;
struct DrawList;
class SpriteAtlas;

// Draws a list on a software surface of width x height pixels; the pixels
// are RGBA bytes in memory order, rows top to bottom. Empty on failure.
std::vector<uint32_t> RenderPixels(const DrawList& list, const SpriteAtlas& sprites, int width, int height,
                                   std::string* error = nullptr);

// Writes the current frame as a PNG of the given width (height follows the
// design canvas). Returns false with a message on failure.
bool SaveScreenshot(const Scene& scene, const SpriteAtlas& sprites, const std::string& path, std::string* error,
                    int width = 563);

// Whether a picture can be written to path, asked before a long run so that a
// bad path fails at once. Leaves no file behind that was not there before.
bool CanWriteScreenshot(const std::string& path, std::string* error);

}  // namespace cove
