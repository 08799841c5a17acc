// Reading the sheets with stb_image (compiled here, once): the native build's atlas.
#include "render/sprite_atlas.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace cove {

namespace {

// Builds a SpriteAtlas from a text index and its PNG sheets. Load parses the index, gets each
// line's sheet through SheetAt, checks the rectangle against the sheet's size, copies its pixels
// into a picture of its own and adds the frame. Decoded sheets live in a map local to Load, so
// each is decoded once per load and freed when Load returns or throws.
struct Sheet {
  int width = 0, height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

// The returned reference stays good while later sheets are added, since inserting into a std::map
// never moves its elements.
const Sheet& SheetAt(std::map<std::string, Sheet>& sheets, const std::filesystem::path& dir, const std::string& name) {
  auto it = sheets.find(name);
  if (it != sheets.end()) return it->second;
  Sheet s;
  int channels = 0;
  const std::string path = (dir / name).string();
  // Asking for 4 channels makes stb_image expand every sheet to RGBA, so the 4-byte steps in Load
  // hold whatever the PNG stores.
  s.pixels.reset(stbi_load(path.c_str(), &s.width, &s.height, &channels, 4));
  if (!s.pixels) throw std::runtime_error("cannot read the sprite sheet " + path + ": " + stbi_failure_reason());
  return sheets.emplace(name, std::move(s)).first->second;
}

}  // namespace

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& dir) {
  const std::filesystem::path indexPath = dir / "sprites.txt";
  std::ifstream in(indexPath);
  if (!in) throw std::runtime_error("cannot read the sprite index " + indexPath.string());
  std::stringstream text;
  text << in.rdbuf();
  SpriteAtlas atlas;
  std::map<std::string, Sheet> sheets;
  for (const SpriteIndexLine& e : ParseIndex(text.str(), indexPath.string())) {
    const Sheet& sheet = SheetAt(sheets, dir, e.sheet);
    // Checked before copying because memcpy knows no bounds. On a sheet 64 wide, x 48 with width
    // 16 passes and width 17 throws.
    if (e.x + e.width > sheet.width || e.y + e.height > sheet.height) {
      throw std::runtime_error(indexPath.string() + ":" + std::to_string(e.line) + ": " + e.name +
                               " lies outside its sheet");
    }
    SpriteFrame frame;
    frame.border = e.border;
    frame.sheet = atlas.SheetNumber(e.sheet);
    frame.sheetX = e.x;
    frame.sheetY = e.y;
    frame.picture.width = e.width;
    frame.picture.height = e.height;
    frame.picture.pixels.resize(static_cast<size_t>(e.width) * static_cast<size_t>(e.height));
    for (int row = 0; row < e.height; ++row) {
      // On a sheet 64 wide with x 8 and y 2, row 1 starts at byte (3 * 64 + 8) * 4 = 800.
      const stbi_uc* src = sheet.pixels.get() +
                           (static_cast<size_t>(e.y + row) * static_cast<size_t>(sheet.width) + static_cast<size_t>(e.x)) * 4;
      std::memcpy(frame.picture.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(e.width), src,
                  static_cast<size_t>(e.width) * 4);
    }
    atlas.Add(e.name, std::move(frame));
  }
  return atlas;
}

SpriteAtlas SpriteAtlas::LoadFrom(const std::vector<std::filesystem::path>& assetDirs) {
  std::string looked;
  for (const auto& d : assetDirs) {
    std::error_code error;
    // With an error_code a failed lookup reads as false, so the search moves on to the next
    // folder.
    if (std::filesystem::is_regular_file(d / "sprites" / "sprites.txt", error)) return Load(d / "sprites");
    looked += (looked.empty() ? "" : ", ") + (d / "sprites").string();
  }
  throw std::runtime_error("no sprite sheets found (looked in " + looked + ")");
}

}  // namespace cove
