/*
 * Samples vector canvases pixel by pixel into RGBA byte bitmaps on the CPU. Scaled output goes
 * through renderBitmapData, on which the image, clip and group functions build, while the plain
 * copy and the cutting into pieces read the canvas at its own size. Pixels are written by one
 * helper that drops those outside the target bitmap. A written pixel replaces the old one; nothing
 * is blended.
 */
#include "core/utils/SpriteToBitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/VectorCanvas.h"

namespace {
void require(const platform::VectorCanvas* input) {
  if (!input) throw std::invalid_argument("input null!");
}
// The canvas's pixel as bytes r, g, b, a.
void bytesOf(const platform::VectorCanvas& c, int x, int y, std::uint8_t out[4]) {
  const std::uint32_t p = c.pixel(x, y);
  out[0] = static_cast<std::uint8_t>(p >> 24);
  out[1] = static_cast<std::uint8_t>(p >> 16);
  out[2] = static_cast<std::uint8_t>(p >> 8);
  out[3] = static_cast<std::uint8_t>(p);
}
void put(BitmapData& b, int x, int y, const std::uint8_t px[4]) {
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
  // The cast makes the whole offset size_t, so a large bitmap does not overflow int. Pixel (2, 1)
  // in a bitmap 10 wide starts at byte (10 + 2) × 4 = 48.
  std::copy(px, px + 4, b.rgba.begin() + (static_cast<std::size_t>(y) * b.width + x) * 4);
}
}  // namespace

std::uint32_t BitmapData::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  // Each byte is widened before its shift, because it would otherwise promote to int, where 0x80
  // << 24 does not fit. Bytes 0x10, 0x20, 0x30, 0x40 read as 0x10203040.
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         rgba[i + 3];
}

platform::TexturePtr BitmapData::toTexture(float scale, bool mipmaps) const {
  return platform::Texture::fromPixels(width, height, rgba.data(), scale, mipmaps);
}

BitmapData SpriteToBitmap::renderBitmapData(const platform::VectorCanvas* input, float scaleX, float scaleY,
                                            bool smoothing) {
  require(input);
  // Rounded to the nearest pixel: 5 pixels at scale 0.5 give 3. A scale of zero or below gives an
  // empty bitmap, so the loops never reach the division by it.
  const int w = std::max(0, static_cast<int>(std::lround(input->width() * scaleX)));
  const int h = std::max(0, static_cast<int>(std::lround(input->height() * scaleY)));
  BitmapData out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t px[4];
      // Maps the centre of the target pixel back to the source, where whole numbers are pixel
      // centres. At scale 2, target x = 0 gives -0.25 and x = 1 gives 0.25; at scale 1, sx is x
      // itself.
      const float sx = (x + 0.5f) / scaleX - 0.5f, sy = (y + 0.5f) / scaleY - 0.5f;
      if (!smoothing) {
        // Adding 0.5 before the floor picks the nearest source pixel: -0.25 and 0.25 both give 0,
        // so at scale 2 the first two target pixels share source pixel 0.
        bytesOf(*input, static_cast<int>(std::floor(sx + 0.5f)), static_cast<int>(std::floor(sy + 0.5f)), px);
      } else {
        // floor, not a plain cast, keeps the weights in 0..1 left of the first centre: -0.25 gives
        // x0 = -1 and fx = 0.75. The neighbours can thus lie one pixel outside the canvas, at -1
        // or at its width, and its pixel() has to accept that.
        const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
        const float fx = sx - x0, fy = sy - y0;
        std::uint8_t c[4][4];
        bytesOf(*input, x0, y0, c[0]);
        bytesOf(*input, x0 + 1, y0, c[1]);
        bytesOf(*input, x0, y0 + 1, c[2]);
        bytesOf(*input, x0 + 1, y0 + 1, c[3]);
        for (int k = 0; k < 4; ++k) {
          // Each channel is mixed on its own, alpha just like the colours. Halfway between 100 and
          // 201 is 150.5, which is stored as 151.
          const float top = c[0][k] * (1 - fx) + c[1][k] * fx;
          const float bottom = c[2][k] * (1 - fx) + c[3][k] * fx;
          px[k] = static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
        }
      }
      put(out, x, y, px);
    }
  }
  return out;
}

platform::ImagePtr SpriteToBitmap::convertDisplayObjectToBitmap(const platform::VectorCanvas* input, float scaleX,
                                                                float scaleY, bool smoothing) {
  BitmapData bitmap = renderBitmapData(input, scaleX, scaleY, smoothing);
  return std::make_shared<platform::Image>(bitmap.toTexture());
}

platform::ImagePtr SpriteToBitmap::convertDisplayObjectToBitmapWR(const platform::VectorCanvas* input,
                                                                  const platform::Rectangle& clip, float scaleX,
                                                                  float scaleY) {
  BitmapData drawn = renderBitmapData(input, scaleX, scaleY, true);
  BitmapData out(input->width(), input->height());
  // The clip is in output pixels and grows outwards to whole ones: x = 2.3 with width 4.4 covers
  // columns 2 to 6, as x1 is ceil(6.7) = 7 and exclusive.
  const int x0 = std::max(0, static_cast<int>(std::floor(clip.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(clip.y)));
  const int x1 = std::min(out.width, static_cast<int>(std::ceil(clip.x + clip.width)));
  const int y1 = std::min(out.height, static_cast<int>(std::ceil(clip.y + clip.height)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // At a scale below 1 the drawing can end before the clip does; those pixels keep the zeroes
      // the new bitmap started with.
      if (x >= drawn.width || y >= drawn.height) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * drawn.width + x) * 4;
      put(out, x, y, &drawn.rgba[i]);
    }
  }
  return std::make_shared<platform::Image>(out.toTexture());
}

void SpriteToBitmap::renderChildsTo(const std::vector<PlacedCanvas>& children, BitmapData& bitmap, int width,
                                    int height) {
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(bitmap, x, y, clear);
  // List order is stacking order: later children cover earlier ones. A null canvas throws midway,
  // with the bitmap already cleared and the children before it drawn.
  for (const PlacedCanvas& child : children) {
    require(child.canvas);
    BitmapData drawn = renderBitmapData(child.canvas, child.scaleX, child.scaleY, false);
    const int ox = static_cast<int>(std::lround(child.x)), oy = static_cast<int>(std::lround(child.y));
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) {
        const int tx = ox + x, ty = oy + y;
        // The area may be smaller than the bitmap, so this limit is needed besides the one in put.
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * drawn.width + x) * 4;
        if (drawn.rgba[i + 3] == 0) continue;  // a child's empty pixels leave what lies below
        put(bitmap, tx, ty, &drawn.rgba[i]);
      }
    }
  }
}

// width and height limit how much of the input is read, not where writing ends: posX = 10 and
// width = 50 fill columns 10 to 59 at most. Transparent input pixels are copied too and erase what
// was there.
void SpriteToBitmap::renderToBD(const platform::VectorCanvas* input, BitmapData& bitmap, int width, int height,
                                int posX, int posY) {
  require(input);
  for (int y = 0; y < std::min(height, input->height()); ++y) {
    for (int x = 0; x < std::min(width, input->width()); ++x) {
      std::uint8_t px[4];
      bytesOf(*input, x, y, px);
      put(bitmap, posX + x, posY + y, px);
    }
  }
}

void SpriteToBitmap::renderTo(const platform::VectorCanvas* input, BitmapData& bitmap, int width, int height) {
  require(input);
  // Clearing matters where the input is smaller than the area, since renderToBD leaves the rest
  // untouched.
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(bitmap, x, y, clear);
  renderToBD(input, bitmap, width, height);
}

std::vector<BitmapData> SpriteToBitmap::cutObjectIntoPieces(const platform::VectorCanvas* input, int pieceWidth,
                                                            int pieceHeight) {
  require(input);
  std::vector<BitmapData> pieces;
  if (pieceWidth <= 0 || pieceHeight <= 0) return pieces;
  const int cols = input->width() / pieceWidth, rows = input->height() / pieceHeight;
  // Pieces come out row by row, so piece (r, c) has index r × cols + c: with 3 columns, row 1,
  // column 2 is piece 5. A piece larger than the drawing gives no rows or no columns and an empty
  // list.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BitmapData piece(pieceWidth, pieceHeight);
      for (int y = 0; y < pieceHeight; ++y) {
        for (int x = 0; x < pieceWidth; ++x) {
          std::uint8_t px[4];
          bytesOf(*input, c * pieceWidth + x, r * pieceHeight + y, px);
          px[3] = 255;  // opaque pieces
          put(piece, x, y, px);
        }
      }
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}
