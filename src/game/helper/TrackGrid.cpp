#include "helper/TrackGrid.h"

#include <algorithm>
#include <cmath>

#include "core/utils/TrackData.h"

namespace {
int gridDimension(double span) {
  double cells = std::ceil(span / TrackGrid::GRID_SIZE) + 1;
  if (!std::isfinite(cells) || cells < 1) return 1;
  return static_cast<int>(std::min(cells, 1e6));
}
}  // namespace

int TrackGrid::cellIndex(double value, double offset) {
  double c = (value - offset) / GRID_SIZE;
  if (std::isnan(c)) return 0;
  // Cut towards zero; far-away positions are clamped before the cast.
  c = std::clamp(c, -1e9, 1e9);
  return static_cast<int>(std::trunc(c));
}

TrackGrid::TrackGrid(const TrackData& track)
    : grid_(gridDimension(track.max().x - track.min().x), gridDimension(track.max().y - track.min().y)),
      offset_(track.min()) {
  for (const auto& segment : track.detailVertSegments()) {
    for (const Vec2* v : segment.detailVerts) {
      int i = std::clamp(cellIndex(v->x, offset_.x), 0, grid_.sizeX() - 1);
      int j = std::clamp(cellIndex(v->y, offset_.y), 0, grid_.sizeY() - 1);
      grid_.getData(i, j).push_back(*v);
    }
  }
}

const TrackGridResult& TrackGrid::getNextVert(const Vec2& position) {
  int c = cellIndex(position.x, offset_.x);
  int r = cellIndex(position.y, offset_.y);
  double best = std::numeric_limits<double>::max();
  const Vec2* found = nullptr;
  // Same order as collecting the window's cells: columns outer, rows inner.
  for (int i = c - SEARCH_RADIUS; i <= c + SEARCH_RADIUS; ++i) {
    for (int j = r - SEARCH_RADIUS; j <= r + SEARCH_RADIUS; ++j) {
      for (const Vec2& v : grid_.getDataSafe(i, j)) {
        double dx = v.x - position.x, dy = v.y - position.y;
        double d = dx * dx + dy * dy;
        if (d < best) {
          best = d;
          found = &v;
        }
      }
    }
  }
  result_.vert = found ? std::optional<Vec2>(*found) : std::nullopt;
  result_.distance = best;
  return result_;
}

double TrackGrid::getAverageYForX(double x) const {
  int column = std::clamp(cellIndex(x, offset_.x), 0, grid_.sizeX() - 1);
  double sum = 0;
  int count = 0;
  for (int j = 0; j < grid_.sizeY(); ++j) {
    for (const Vec2& v : grid_.getDataSafe(column, j)) {
      sum += v.y;
      ++count;
    }
  }
  return sum / std::max(count, 1);
}

void TrackGrid::dispose() {
  result_ = TrackGridResult();
  grid_.dispose();
}
