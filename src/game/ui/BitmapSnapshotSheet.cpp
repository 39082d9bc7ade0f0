/*
 * Draws one panel on the CPU and lays it out in a row as a converted bitmap, a double-size
 * rendering and a grid of cut pieces. All the work happens in the constructor: the pictures are
 * first gathered in a list, so that the plate can be sized from the finished layout and still be
 * added before them, behind.
 */
#include "ui/BitmapSnapshotSheet.h"

#include <algorithm>
#include <vector>

#include "core/utils/SpriteToBitmap.h"
#include "platform/display/Quad.h"
#include "platform/display/VectorCanvas.h"
#include "ui/BackgroundHelper.h"

BitmapSnapshotSheet::BitmapSnapshotSheet() {
  auto drawing = BackgroundHelper::drawBackgroundPanel(120, 72, 14, 0x202838, {0xFFE070, 0xE07020, 0x8040C0}, 3, 1);
  std::vector<platform::DisplayObjectPtr> shown;
  shown.push_back(SpriteToBitmap::convertDisplayObjectToBitmap(drawing.get()));
  const BitmapData twice = SpriteToBitmap::renderBitmapData(drawing.get(), 2, 2, false);
  shown.push_back(std::make_shared<platform::Image>(twice.toTexture()));

  // Back plate, then the pictures in a row, the pieces in a grid after them.
  float x = GAP, rowH = 0;
  for (const auto& p : shown) {
    p->setPosition(x, GAP);
    x += p->width() + GAP;
    rowH = std::max(rowH, p->height());
  }
  const auto pieces = SpriteToBitmap::cutObjectIntoPieces(drawing.get(), PIECE, PIECE);
  _pieces = static_cast<int>(pieces.size());
  // The drawing is 126 pixels wide, 120 plus an outline of 3 on each side, so 126 / 32 gives 3
  // columns; index 4 then falls in column 1, row 1.
  const int columns = drawing->width() / PIECE;
  const float gridX = x;
  for (int i = 0; i < _pieces; ++i) {
    auto piece = std::make_shared<platform::Image>(pieces[static_cast<std::size_t>(i)].toTexture());
    piece->setPosition(gridX + static_cast<float>(i % columns) * (PIECE + GAP),
                       GAP + static_cast<float>(i / columns) * (PIECE + GAP));
    shown.push_back(piece);
  }
  // Rounds up so that a part-filled last row counts: 7 pieces in 3 columns take 3 rows.
  const int rows = columns > 0 ? (_pieces + columns - 1) / columns : 0;
  const float width = gridX + static_cast<float>(columns) * (PIECE + GAP);
  const float height = GAP + std::max(rowH, static_cast<float>(rows) * (PIECE + GAP));
  auto plate = std::make_shared<platform::Quad>(width, height + GAP, 0x000000);
  plate->setAlpha(0.7f);
  addChild(plate);
  for (const auto& p : shown) addChild(p);
  setTouchable(false);
}
