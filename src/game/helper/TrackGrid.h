#pragma once
#include <vector>

#include "core/grid3d/Grid3D.h"
#include "core/utils/Vec2.h"
#include "model/TrackGridResult.h"

class TrackData;

// Spatial index over a track's detail vertices: copies of them in square
// cells of GRID_SIZE metres. Queries look at a 7 x 7 window of cells around the
// position and allocate nothing; the result record is shared and overwritten
// by every query.
class TrackGrid {
 public:
  static constexpr double GRID_SIZE = 5;   // metres
  static constexpr int SEARCH_RADIUS = 3;  // cells on each side

  explicit TrackGrid(const TrackData& track);

  // The nearest vertex copy in the searched cells; ties go to the lower column,
  // then the lower row, then the vertex entered first.
  const TrackGridResult& getNextVert(const Vec2& position);
  // Mean y of the vertices in the column of x (clamped into the grid); 0 when empty.
  double getAverageYForX(double x) const;
  void dispose();

  int sizeX() const { return grid_.sizeX(); }
  int sizeY() const { return grid_.sizeY(); }

 private:
  static int cellIndex(double value, double offset);

  Grid3D<std::vector<Vec2>> grid_;
  Vec2 offset_;
  TrackGridResult result_;
};
