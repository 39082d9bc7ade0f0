#pragma once

// Horizontal alignment words of panels and text fields.
struct HAlign {
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
};
