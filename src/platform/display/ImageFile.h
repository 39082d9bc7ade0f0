/*
 * Declares picture reading and writing plus in-place alpha conversion; the readers return false
 * and fill error on failure.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Picture files through stb: straight-alpha RGBA, row 0 at the top.
bool readImageFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                   std::string& error);
bool readImageMemory(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::vector<std::uint8_t>& rgba, std::string& error);
// Expects width * height * 4 bytes.
bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgba);

// Not idempotent: a second call darkens translucent pixels again.
void premultiplyAlpha(std::vector<std::uint8_t>& rgba);
void unpremultiplyAlpha(std::vector<std::uint8_t>& rgba);

}  // namespace platform
