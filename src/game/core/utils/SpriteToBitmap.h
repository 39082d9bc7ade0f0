#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace platform {
class VectorCanvas;
}

// A plain RGBA bitmap (straight alpha) on the CPU.
struct BitmapData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  BitmapData() = default;
  BitmapData(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA, 0 outside
  platform::TexturePtr toTexture(float scale = 1, bool mipmaps = false) const;
};

// A drawing placed in a group of drawings: its position and scale there.
struct PlacedCanvas {
  const platform::VectorCanvas* canvas = nullptr;
  float x = 0, y = 0;  // pixels
  float scaleX = 1, scaleY = 1;
};

// Renders CPU vector drawings into bitmaps (developer texture makers). Each
// operation throws std::invalid_argument "input null!" without a drawing.
class SpriteToBitmap {
 public:
  // renderBitmapData's bitmap as an image on the display list.
  static platform::ImagePtr convertDisplayObjectToBitmap(const platform::VectorCanvas* input, float scaleX = 1,
                                                         float scaleY = 1, bool smoothing = true);
  // An image of the drawing's size with only the part inside clip drawn
  // (smoothed, scaled by scaleX × scaleY), the rest transparent.
  static platform::ImagePtr convertDisplayObjectToBitmapWR(const platform::VectorCanvas* input,
                                                           const platform::Rectangle& clip, float scaleX = 1,
                                                           float scaleY = 1);
  // Clears (0, 0, width, height) of the bitmap, then draws each drawing of
  // the group at its own position and scale, clipped to its own box.
  static void renderChildsTo(const std::vector<PlacedCanvas>& children, BitmapData& bitmap, int width, int height);
  // The drawing scaled by (scaleX, scaleY), nearest or bilinear sampled.
  static BitmapData renderBitmapData(const platform::VectorCanvas* input, float scaleX = 1, float scaleY = 1,
                                     bool smoothing = true);
  // Clears (0, 0, width, height) of the bitmap and draws the input there.
  static void renderTo(const platform::VectorCanvas* input, BitmapData& bitmap, int width, int height);
  // Draws into existing bitmap data at (posX, posY), clipped to width × height.
  static void renderToBD(const platform::VectorCanvas* input, BitmapData& bitmap, int width, int height, int posX = 0,
                         int posY = 0);
  // Whole columns × whole rows of opaque pieces; remainders at the right and
  // bottom edges are dropped.
  static std::vector<BitmapData> cutObjectIntoPieces(const platform::VectorCanvas* input, int pieceWidth,
                                                     int pieceHeight);
};
