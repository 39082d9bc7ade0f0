#pragma once
#include <cstdint>

// The three colours the UI writes as plain numbers (24-bit RGB).
struct KestrunColors {
  static constexpr std::uint32_t GREEN = 0x00FF00;
  static constexpr std::uint32_t RED = 0xFF0000;
  static constexpr std::uint32_t WHITE = 0xFFFFFF;
};
