// Reading the sheets with stb_image (compiled here, once).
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

// Cuts sprite sheets into one separate picture per sprite. LoadFrom finds the first asset folder
// with an index and passes it to Load, which reads the index line by line, gets the sheet from
// SheetAt and copies the rectangle into a frame. The sheets live in a map local to Load, so each
// is decoded once and freed when loading ends, while the frames keep their own pixels. One bad
// line throws and gives up the whole atlas.
struct Sheet {
  int width = 0, height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

const Sheet& SheetAt(std::map<std::string, Sheet>& sheets, const std::filesystem::path& dir, const std::string& name) {
  auto it = sheets.find(name);
  if (it != sheets.end()) return it->second;
  // A sheet must be a bare file name within dir, and this check comes before the path is built.
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    throw std::runtime_error("sprite index names a sheet outside its folder: " + name);
  }
  Sheet s;
  int channels = 0;
  const std::string path = (dir / name).string();
  // The 4 asks for RGBA whatever the PNG holds, which the copying in Load relies on; channels only
  // receives the file's own count.
  s.pixels.reset(stbi_load(path.c_str(), &s.width, &s.height, &channels, 4));
  if (!s.pixels) throw std::runtime_error("cannot read the sprite sheet " + path + ": " + stbi_failure_reason());
  // References into a std::map survive later inserts, so the returned sheet stays valid as others
  // are added.
  return sheets.emplace(name, std::move(s)).first->second;
}

}  // namespace

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& dir) {
  const std::filesystem::path indexPath = dir / "sprites.txt";
  std::ifstream in(indexPath);
  if (!in) throw std::runtime_error("cannot read the sprite index " + indexPath.string());
  SpriteAtlas atlas;
  std::map<std::string, Sheet> sheets;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, sheetName;
    int x = 0, y = 0, w = 0, h = 0;
    SpriteFrame frame;
    auto& b = frame.border;
    if (!(fields >> name >> sheetName >> x >> y >> w >> h >> b[0] >> b[1] >> b[2] >> b[3])) {
      throw std::runtime_error(indexPath.string() + ":" + std::to_string(number) + ": not a sprite line");
    }
    const Sheet& sheet = SheetAt(sheets, dir, sheetName);
    // Touching the edge is allowed: on a sheet 256 wide, x 200 with w 56 passes and w 57 throws.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > sheet.width || y + h > sheet.height) {
      throw std::runtime_error(indexPath.string() + ":" + std::to_string(number) + ": " + name +
                               " lies outside its sheet");
    }
    frame.picture.width = w;
    frame.picture.height = h;
    frame.picture.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row) {
      // Rows are copied one at a time because the sheet's rows are longer than the sprite's. With
      // a sheet 100 wide, x 10 and y 2, the first row starts at byte (200 + 10) * 4 = 840.
      const stbi_uc* src = sheet.pixels.get() + (static_cast<size_t>(y + row) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)) * 4;
      std::memcpy(frame.picture.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(w), src,
                  static_cast<size_t>(w) * 4);
    }
    atlas.Add(name, std::move(frame));
  }
  return atlas;
}

SpriteAtlas SpriteAtlas::LoadFrom(const std::vector<std::filesystem::path>& assetDirs) {
  std::string looked;
  for (const auto& d : assetDirs) {
    std::error_code error;
    // With the error code a missing folder just counts as no match and the search goes on. Once an
    // index is found, a failure in Load is final and later folders are not tried.
    if (std::filesystem::is_regular_file(d / "sprites" / "sprites.txt", error)) return Load(d / "sprites");
    looked += (looked.empty() ? "" : ", ") + (d / "sprites").string();
  }
  throw std::runtime_error("no sprite sheets found (looked in " + looked + ")");
}

// A repeated name replaces the earlier frame, so the last line of an index wins.
void SpriteAtlas::Add(const std::string& name, SpriteFrame frame) { frames_[name] = std::move(frame); }

const SpriteFrame* SpriteAtlas::Find(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  out.reserve(frames_.size());
  for (const auto& [name, frame] : frames_) out.push_back(name);
  // The hash map has no fixed order; sorting makes the list the same on every run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cove
