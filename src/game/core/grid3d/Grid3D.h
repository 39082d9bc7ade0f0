#pragma once
#include <algorithm>
#include <vector>

// A fixed two-dimensional grid of cells (sizeX columns of sizeY cells). A
// cell holds a T; a default T stands for an empty cell.
template <typename T>
class Grid3D {
 public:
  Grid3D(int sizeX, int sizeY)
      : sizeX_(std::max(sizeX, 1)),
        sizeY_(std::max(sizeY, 1)),
        cells_(static_cast<size_t>(sizeX_), std::vector<T>(static_cast<size_t>(sizeY_))) {}

  int sizeX() const { return sizeX_; }
  int sizeY() const { return sizeY_; }

  // i, j must be inside the grid.
  void setData(int i, int j, T value) { cells_[static_cast<size_t>(i)][static_cast<size_t>(j)] = std::move(value); }
  T& getData(int i, int j) { return cells_[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  // The cell at (i, j), each index clamped into the grid; an empty cell
  // once the grid is disposed.
  const T& getDataSafe(int i, int j) const {
    static const T empty{};
    if (cells_.empty()) return empty;
    i = std::clamp(i, 0, sizeX_ - 1);
    j = std::clamp(j, 0, sizeY_ - 1);
    return cells_[static_cast<size_t>(i)][static_cast<size_t>(j)];
  }
  // Empties every cell and frees the storage.
  void dispose() { std::vector<std::vector<T>>().swap(cells_); }
  bool isDisposed() const { return cells_.empty(); }

 private:
  int sizeX_;
  int sizeY_;
  std::vector<std::vector<T>> cells_;
};
