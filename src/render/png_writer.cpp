// PNG output through stb_image_write (compiled here, once).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace cove {

namespace {

// The file the encoder writes into, keeping the first error: stb's own file
// writer checks neither its writes nor the close, so a full disk passed.
struct PngFile {
  std::FILE* f = nullptr;
  int error = 0;
};

void WriteChunk(void* context, void* data, int size) {
  auto* out = static_cast<PngFile*>(context);
  if (out->error || size <= 0) return;
  if (std::fwrite(data, 1, static_cast<size_t>(size), out->f) != static_cast<size_t>(size)) {
    out->error = errno ? errno : EIO;
  }
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const void* rgba, std::string* error) {
  auto fail = [&](int err) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(err);
    return false;
  };
  PngFile out;
  out.f = std::fopen(path.c_str(), "wb");
  if (!out.f) return fail(errno);
  errno = 0;
  const bool encoded = stbi_write_png_to_func(WriteChunk, &out, width, height, 4, rgba, width * 4) != 0;
  // What is still buffered goes out at the flush; the close can fail too.
  if (!out.error && std::fflush(out.f) != 0) out.error = errno ? errno : EIO;
  if (std::fclose(out.f) != 0 && !out.error) out.error = errno ? errno : EIO;
  if (out.error) return fail(out.error);
  if (!encoded) return fail(ENOMEM);
  return true;
}

}  // namespace cove
