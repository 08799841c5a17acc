// PNG output through stb_image_write (compiled here, once).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>
#include <string>

namespace cove {

bool WritePng(const std::string& path, int width, int height, const void* rgba, std::string* error) {
  if (stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) return true;
  if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace cove
