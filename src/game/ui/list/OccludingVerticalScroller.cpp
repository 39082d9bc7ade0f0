/*
 * Hides children far from the screen by sorting them into cells along y and toggling whole cells.
 * addChild() files a child once, by its extent at that time; updateVisible() then works out which
 * cells the screen covers from the container's global position. Cells hold bare pointers, so a
 * child has to leave them before it is removed.
 */
#include "ui/list/OccludingVerticalScroller.h"

#include <algorithm>
#include <cmath>

#include "ui/UIHooks.h"

// The cell height must be above zero, since positions are divided by it.
OccludingVerticalScroller::OccludingVerticalScroller(double gridElemHeight) : _cellHeight(gridElemHeight) {}

void OccludingVerticalScroller::cellRange(const platform::DisplayObject& child, int& first, int& last) const {
  const double p = child.y(), s = child.height();
  // With cells of 200, a child at 350 that is 100 high covers cells 1 and 2. Anything above the
  // container's top counts as cell 0.
  first = std::max(static_cast<int>(std::floor(p / _cellHeight)), 0);
  last = std::max(static_cast<int>(std::floor((p + s) / _cellHeight)), 0);
}

// The child needs its final position and height first, as moving it later doesn't file it again.
platform::DisplayObjectPtr OccludingVerticalScroller::addChild(platform::DisplayObjectPtr child) {
  int first = 0, last = 0;
  cellRange(*child, first, last);
  for (int i = first; i <= last; ++i) {
    auto& views = _cells[i].views;
    if (std::find(views.begin(), views.end(), child.get()) == views.end()) views.push_back(child.get());
  }
  child->setVisible(false);
  return Sprite::addChild(std::move(child));
}

void OccludingVerticalScroller::unlink(platform::DisplayObject* child) {
  // Taken out of every cell, so that no later pass touches it.
  for (auto& [index, cell] : _cells) {
    auto& v = cell.views;
    v.erase(std::remove(v.begin(), v.end(), child), v.end());
  }
}

void OccludingVerticalScroller::removeChild(platform::DisplayObject* child, bool dispose) {
  unlink(child);
  Sprite::removeChild(child, dispose);
}

void OccludingVerticalScroller::removeChildren(int begin, int end, bool dispose) {
  const int n = numChildren();
  if (end < 0 || end >= n) end = n - 1;
  // Unlinking comes first, while the indices still match the children; end is inclusive.
  for (int i = begin; i <= end && i < n; ++i) unlink(getChildAt(i).get());
  Sprite::removeChildren(begin, end, dispose);
}

void OccludingVerticalScroller::toggle(Cell& cell, bool visible) {
  cell.visible = visible;
  for (auto* v : cell.views) v->setVisible(visible);
}

void OccludingVerticalScroller::setParentScaleForOcclusion(double, double scaleY) { _overallScaleY = scaleY; }

void OccludingVerticalScroller::updateVisible() {
  const platform::Point g = localToGlobal({0, 0});
  const double ch = _cellHeight * _overallScaleY;
  // With cells of 200, a window of 800 and the container at -500, from is 2 and to is 6.
  const int from = static_cast<int>(std::floor(std::fabs(std::min(0.0, static_cast<double>(g.y))) / ch));
  const int to = from + static_cast<int>(std::ceil(UILayout::WINDOW_HEIGHT / ch));
  // Scrolling within the same cells costs nothing. Children added since the last pass may
  // therefore need updateVisibleForced().
  if (from == _lfrom && to == _lto) return;
  _lfrom = from;
  _lto = to;
  // Hide before show: a child in cells 1 and 2 is hidden with cell 1 and must be shown again by
  // cell 2. The second loop also keeps one extra cell above the screen.
  for (int index : _lastVisible)
    if (index < from || index > to) toggle(_cells[index], false);
  _lastVisible.clear();
  for (auto it = _cells.lower_bound(std::max(from - 1, 0)); it != _cells.end() && it->first <= to; ++it) {
    toggle(it->second, true);
    _lastVisible.push_back(it->first);
  }
}

void OccludingVerticalScroller::updateVisibleForced() {
  _lastVisible.clear();
  for (auto& [index, cell] : _cells) toggle(cell, false);
  // from is never negative, so -1 makes sure the pass isn't skipped.
  _lfrom = _lto = -1;
  updateVisible();
}

void OccludingVerticalScroller::setY(float v) {
  // The exact value is kept so that small steps add up: three moves of 0.4 reach 1.2 and draw at
  // 1, where truncated steps would stay at 0.
  _virtualY = v;
  Sprite::setY(std::trunc(v));
}

bool OccludingVerticalScroller::cellHolds(int index, const platform::DisplayObject* child) const {
  auto it = _cells.find(index);
  if (it == _cells.end()) return false;
  return std::find(it->second.views.begin(), it->second.views.end(), child) != it->second.views.end();
}

void OccludingVerticalScroller::dispose() {
  Sprite::removeChildren(0, -1, false);
  _cells.clear();
  _lastVisible.clear();
}
