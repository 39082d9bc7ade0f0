#pragma once
#include <array>
#include <cstdint>
#include <string>

// A gzip stream of zeroBytes zero bytes, written by hand: one fixed-code
// deflate block of a literal 0 followed by back-references of 258 bytes at
// distance 1, so 258 inflated bytes cost 13 bits. zeroBytes - 1 is rounded
// down to a multiple of 258; the trailer's CRC and size are right for what
// the stream holds.
inline std::string zeroGzip(std::uint64_t zeroBytes) {
  const std::uint64_t matches = zeroBytes > 0 ? (zeroBytes - 1) / 258 : 0;
  const std::uint64_t total = zeroBytes > 0 ? 1 + matches * 258 : 0;
  std::string out = std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
  std::uint32_t acc = 0;
  int bits = 0;
  auto put = [&](std::uint32_t value, int count) {  // LSB first
    acc |= value << bits;
    bits += count;
    while (bits >= 8) {
      out.push_back(static_cast<char>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  };
  auto code = [&](std::uint32_t c, int count) {  // Huffman codes go MSB first
    std::uint32_t r = 0;
    for (int i = 0; i < count; ++i) r |= ((c >> i) & 1u) << (count - 1 - i);
    put(r, count);
  };
  put(1, 1);                     // last block
  put(1, 2);                     // fixed codes
  if (total > 0) code(0x30, 8);  // literal 0
  for (std::uint64_t i = 0; i < matches; ++i) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  code(0, 7);  // end of block
  if (bits > 0) put(0, 8 - bits);

  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint64_t i = 0; i < total; ++i) crc = table[(crc ^ 0u) & 0xFF] ^ (crc >> 8);
  crc ^= 0xFFFFFFFFu;
  const std::uint32_t size = static_cast<std::uint32_t>(total);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  return out;
}
