/*
 * Decodes PNG and JPEG pictures into RGBA bytes, writes PNG files, and converts pixels between
 * straight and premultiplied alpha. The readers copy stb's buffer into the caller's vector and
 * free it at once, so no stb memory leaves this code.
 */
#include "platform/display/ImageFile.h"

// Private, static copies of the stb coders so that other libraries linking
// their own cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool readImageFile(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba, std::string& error) {
  int n = 0;
  // The final 4 makes stb deliver four channels whatever the file holds; n only receives the
  // file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    // On failure rgba keeps its old contents and only the error text explains why.
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool readImageMemory(const std::uint8_t* bytes, std::size_t size, int& w, int& h, std::vector<std::uint8_t>& rgba,
                     std::string& error) {
  int n = 0;
  unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool writePngFile(const std::string& path, int w, int h, const std::uint8_t* rgba) {
  // The stride is w * 4, so rows must be tightly packed.
  return stbi_write_png(path.c_str(), w, h, 4, rgba, w * 4) != 0;
}

void premultiplyAlpha(std::vector<std::uint8_t>& px) {
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    px[i] = static_cast<std::uint8_t>((px[i] * a + 127) / 255);
    px[i + 1] = static_cast<std::uint8_t>((px[i + 1] * a + 127) / 255);
    px[i + 2] = static_cast<std::uint8_t>((px[i + 2] * a + 127) / 255);
  }
}

void unpremultiplyAlpha(std::vector<std::uint8_t>& px) {
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    // Opaque pixels need no change, and alpha 0 would divide by zero.
    if (a == 255 || a == 0) continue;
    for (int k = 0; k < 3; ++k) {
      // Rounding loses detail: 100 at alpha 128 returns as 199, not 200. A colour above its alpha,
      // such as 200 at 100, would give 510 and is capped at 255.
      unsigned v = (px[i + k] * 255u + a / 2) / a;
      px[i + k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace platform
