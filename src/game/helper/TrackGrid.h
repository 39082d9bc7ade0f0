#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/utils/DetailVerts.h"
#include "core/utils/Vec2.h"
#include "model/TrackGridResult.h"

// Spatial index over a track's detail vertices: copies of them in square
// cells of GRID_SIZE metres. Queries look at a 7 x 7 window of cells around the
// position and allocate nothing; the result record is shared and overwritten
// by every query.
//
// Only the cells that hold vertices are stored (sorted by column, then row),
// so the memory follows the number of vertices, that is the track's length,
// and never the area of its bounding box: a part with one vertex far off the
// line costs one cell, not millions. sizeX and sizeY still span the bounds,
// and positions outside them are clamped onto the edge cells.
class TrackGrid {
 public:
  static constexpr double GRID_SIZE = 5;   // metres
  static constexpr int SEARCH_RADIUS = 3;  // cells on each side

  // Over a track's detail segments; min and max are the track's bounds.
  TrackGrid(const Vec2& min, const Vec2& max, const std::vector<DetailVerts>& segments);

  // The nearest vertex copy in the searched cells; ties go to the lower column,
  // then the lower row, then the vertex entered first.
  const TrackGridResult& getNextVert(const Vec2& position);
  // Mean y of the vertices in the column of x (clamped into the grid); 0 when empty.
  double getAverageYForX(double x) const;
  // Frees every cell; queries afterwards find nothing.
  void dispose();

  int sizeX() const { return sizeX_; }
  int sizeY() const { return sizeY_; }
  // Cells holding at least one vertex copy, and the copies themselves.
  std::size_t cellCount() const { return cells_.size(); }
  std::size_t vertexCount() const { return verts_.size(); }
  // Heap bytes the grid holds for its cells and copies.
  std::size_t memoryBytes() const;

 private:
  struct Cell {
    int32_t row;
    uint32_t begin, end;  // range in verts_
  };
  struct Column {
    int32_t column;
    uint32_t begin, end;  // range in cells_, rows ascending
    double sumY;
    uint32_t count;
  };
  static int cellIndex(double value, double offset);
  const Column* findColumn(int column) const;

  std::vector<Vec2> verts_;  // grouped by cell; entry order kept within a cell
  std::vector<Cell> cells_;
  std::vector<Column> columns_;  // columns ascending
  int sizeX_ = 1;
  int sizeY_ = 1;
  Vec2 offset_;
  TrackGridResult result_;
};
