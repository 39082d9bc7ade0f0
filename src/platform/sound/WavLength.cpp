/*
 * Walks the chunks of a RIFF/WAVE file held in memory: the format chunk gives bytes per second,
 * the data chunk after it gives the byte count, and their quotient is the length. Input without
 * both in that order ends in -1.
 */
#include "platform/sound/WavLength.h"

#include <cstdint>

namespace platform {
namespace {
// The caller must have checked that 4 bytes follow at. The unsigned casts keep bytes above 127
// from spreading their sign.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

double wavLengthMs(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return -1;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::uint32_t size = le32(b, at + 4);
    std::size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      std::uint16_t channels = le16(b, body + 2);
      std::uint32_t rate = le32(b, body + 4);
      std::uint16_t bits = le16(b, body + 14);
      // Bits round up to whole bytes, 12 to 2. 44100 Hz stereo at 16 bits gives 176400, so 88200
      // data bytes last 500 ms.
      byteRate = rate * channels * ((bits + 7u) / 8u);
    } else if (id == "data") {
      if (byteRate == 0) return -1;
      std::uint64_t available = b.size() - body;
      std::uint64_t bytes = size < available ? size : available;  // a cut file plays what it has
      return static_cast<double>(bytes) * 1000.0 / byteRate;
    }
    // Chunks are padded to an even length: size 5 moves on by 6.
    at = body + size + (size & 1u);
  }
  return -1;
}

}  // namespace platform
