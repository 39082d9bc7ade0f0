/*
 * Sorts copies of track vertices into square cells and answers nearest-vertex and mean-height
 * queries from them. The constructor builds three arrays in one pass over the sorted vertices:
 * columns hold ranges of cells, and cells hold ranges of vertices. Queries turn a position into
 * indices with the same cellIndex and then binary search the arrays, so their sorted order must
 * hold until dispose empties them.
 */
#include "helper/TrackGrid.h"

#include <algorithm>
#include <cmath>

namespace {
int gridDimension(double span) {
  // The extra cell takes a vertex lying exactly on the upper bound: a span of 10 m gives 10 / 5 +
  // 1 = 3 cells, and the vertex at 10 m falls into index 2. At least one cell must result, because
  // the callers clamp to size - 1.
  double cells = std::ceil(span / TrackGrid::GRID_SIZE) + 1;
  if (!std::isfinite(cells) || cells < 1) return 1;
  return static_cast<int>(std::min(cells, 1e6));
}

struct Entry {
  int column;
  int row;
  Vec2 vert;
};
}  // namespace

int TrackGrid::cellIndex(double value, double offset) {
  double c = (value - offset) / GRID_SIZE;
  // Casting NaN to int is undefined, so it is caught before the clamp.
  if (std::isnan(c)) return 0;
  // Cut towards zero; far-away positions are clamped before the cast.
  c = std::clamp(c, -1e9, 1e9);
  // A value 3 m below the offset gives -0.6 and is cut to 0. The 1e9 limit also leaves room in an
  // int for adding SEARCH_RADIUS.
  return static_cast<int>(std::trunc(c));
}

TrackGrid::TrackGrid(const Vec2& min, const Vec2& max, const std::vector<DetailVerts>& segments)
    : sizeX_(gridDimension(max.x - min.x)), sizeY_(gridDimension(max.y - min.y)), offset_(min) {
  std::vector<Entry> entries;
  std::size_t total = 0;
  for (const auto& segment : segments) total += segment.detailVerts.size();
  entries.reserve(total);
  for (const auto& segment : segments) {
    for (const Vec2* v : segment.detailVerts) {
      entries.push_back({std::clamp(cellIndex(v->x, offset_.x), 0, sizeX_ - 1),
                         std::clamp(cellIndex(v->y, offset_.y), 0, sizeY_ - 1), *v});
    }
  }
  // Stable: the vertices of one cell keep the order they were entered in.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  verts_.reserve(entries.size());
  for (const Entry& e : entries) {
    const auto index = static_cast<uint32_t>(verts_.size());
    verts_.push_back(e.vert);
    if (columns_.empty() || columns_.back().column != e.column) {
      columns_.push_back({e.column, static_cast<uint32_t>(cells_.size()), static_cast<uint32_t>(cells_.size()), 0, 0});
    }
    Column& column = columns_.back();
    // The empty-range test must come first: when a new column starts, cells_.back() still belongs
    // to the column before and may have the same row, which would merge two separate cells.
    if (column.end == column.begin || cells_.back().row != e.row) {
      cells_.push_back({e.row, index, index});
      ++column.end;
    }
    ++cells_.back().end;
    // Summed row by row, each row in entry order.
    column.sumY += e.vert.y;
    ++column.count;
  }
  cells_.shrink_to_fit();
  columns_.shrink_to_fit();
}

// Returns null for a column without vertices, since such columns are not stored.
const TrackGrid::Column* TrackGrid::findColumn(int column) const {
  auto it = std::lower_bound(columns_.begin(), columns_.end(), column,
                             [](const Column& c, int value) { return c.column < value; });
  return it != columns_.end() && it->column == column ? &*it : nullptr;
}

const TrackGridResult& TrackGrid::getNextVert(const Vec2& position) {
  const int c = cellIndex(position.x, offset_.x);
  const int r = cellIndex(position.y, offset_.y);
  // The window's indices are clamped into the grid; a cell met twice through
  // the clamping cannot change the answer, so each is searched once, columns
  // outer and rows inner, as the window lists them.
  const int colLo = std::clamp(c - SEARCH_RADIUS, 0, sizeX_ - 1);
  const int colHi = std::clamp(c + SEARCH_RADIUS, 0, sizeX_ - 1);
  const int rowLo = std::clamp(r - SEARCH_RADIUS, 0, sizeY_ - 1);
  const int rowHi = std::clamp(r + SEARCH_RADIUS, 0, sizeY_ - 1);
  double best = std::numeric_limits<double>::max();
  const Vec2* found = nullptr;
  auto column = std::lower_bound(columns_.begin(), columns_.end(), colLo,
                                 [](const Column& col, int value) { return col.column < value; });
  for (; column != columns_.end() && column->column <= colHi; ++column) {
    const auto first = cells_.begin() + column->begin;
    const auto last = cells_.begin() + column->end;
    auto cell = std::lower_bound(first, last, rowLo, [](const Cell& cl, int value) { return cl.row < value; });
    for (; cell != last && cell->row <= rowHi; ++cell) {
      for (uint32_t i = cell->begin; i < cell->end; ++i) {
        const Vec2& v = verts_[i];
        const double dx = v.x - position.x, dy = v.y - position.y;
        const double d = dx * dx + dy * dy;
        // The strict comparison keeps the first of equally near vertices, which gives the tie
        // order promised in the header. A NaN distance never passes it.
        if (d < best) {
          best = d;
          found = &v;
        }
      }
    }
  }
  // With no vertex in the window the result is an empty vert and the largest double as distance,
  // so callers must test vert first.
  result_.vert = found ? std::optional<Vec2>(*found) : std::nullopt;
  result_.distance = best;
  return result_;
}

double TrackGrid::getAverageYForX(double x) const {
  const Column* column = findColumn(std::clamp(cellIndex(x, offset_.x), 0, sizeX_ - 1));
  if (column == nullptr) return 0;
  return column->sumY / std::max<uint32_t>(column->count, 1);
}

std::size_t TrackGrid::memoryBytes() const {
  // Counts capacity, not size, because that is what the vectors have allocated.
  return verts_.capacity() * sizeof(Vec2) + cells_.capacity() * sizeof(Cell) + columns_.capacity() * sizeof(Column);
}

void TrackGrid::dispose() {
  result_ = TrackGridResult();
  // Swapping with an empty vector releases the storage, which clear() need not do.
  std::vector<Vec2>().swap(verts_);
  std::vector<Cell>().swap(cells_);
  std::vector<Column>().swap(columns_);
}
