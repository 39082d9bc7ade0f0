#pragma once

// Vertical alignment words of panels and text fields.
struct VAlign {
  static constexpr const char* TOP = "top";
  static constexpr const char* CENTER = "center";
  static constexpr const char* BOTTOM = "bottom";
};
