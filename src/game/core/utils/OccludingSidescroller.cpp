/*
 * Files each child in the grid columns that its drawn extent covers and shows only the columns
 * near the stage. Adding a child links it to its cells and hides it; a range update turns the
 * container's global x and the parent scale into a span of columns and toggles cells only when
 * that span has changed. On a scaled parent, the scale has to be set before the update that should
 * use it.
 */
#include "core/utils/OccludingSidescroller.h"

#include <algorithm>
#include <cmath>

// Only the stage's width decides which columns show: the scroller moves along x.
OccludingSidescroller::OccludingSidescroller(double gridElementWidth, double stageWidth, double /*stageHeight*/)
    : _gridElemWidth(gridElementWidth), _stageWidth(stageWidth) {}

// The end is rounded up and inclusive, which can add a spare column: with cells 100 wide, p = 120
// and s = 50 give 1 to ceil(1.7) = 2. For s of 0 or more the list has at least one entry, which
// addChild relies on when it takes front() and back().
std::vector<int> OccludingSidescroller::cellsFor(double p, double s) const {
  const int from = std::max(static_cast<int>(std::floor(p / _gridElemWidth)), 0);
  const int to = std::max(static_cast<int>(std::ceil((p + s) / _gridElemWidth)), 0);
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Creates missing cells, unlike element(). The result is one shared scratch list that the next
// call overwrites, so use it before calling again.
std::vector<SideScrollerElement*>& OccludingSidescroller::lookup(int from, int to) {
  _tmpElements.clear();
  for (int i = from; i <= to; ++i) {
    auto& cell = _elements[i];
    if (!cell) cell = std::make_unique<SideScrollerElement>(i * _gridElemWidth, (i + 1) * _gridElemWidth, i);
    _tmpElements.push_back(cell.get());
  }
  return _tmpElements;
}

SideScrollerElement* OccludingSidescroller::element(int index) {
  auto it = _elements.find(index);
  return it == _elements.end() ? nullptr : it->second.get();
}

std::vector<int> OccludingSidescroller::cellsOf(const platform::DisplayObject& child) const {
  // A mesh's vertices (a wall beside a road that runs backwards) can lie left
  // of its position: file what it draws, in this container's units. What draws
  // nothing is filed at its position.
  const platform::Rectangle b = child.getBounds(child.parent());
  if (b.width <= 0) return cellsFor(child.x(), child.width());
  return cellsFor(b.x, b.width);
}

platform::DisplayObjectPtr OccludingSidescroller::addChild(platform::DisplayObjectPtr child) {
  const auto cells = cellsOf(*child);
  for (SideScrollerElement* cell : lookup(cells.front(), cells.back())) cell->linkView(child);
  child->setVisible(false);
  // The pointer is moved away here, so linking and hiding have to come first.
  return platform::Sprite::addChild(std::move(child));
}

void OccludingSidescroller::removeChild(const platform::DisplayObjectPtr& child, bool disposeChild) {
  // The extent is measured before the base call, which may dispose the child. It is the present
  // extent: a child moved or resized since it was added can be looked up in other columns than
  // those it was filed in.
  const auto cells = cellsOf(*child);
  for (int i : cells)
    if (SideScrollerElement* cell = element(i)) cell->unlinkView(child.get());
  platform::Sprite::removeChild(child, disposeChild);
}

void OccludingSidescroller::toggleVisibleForAll(bool isVisible) {
  // With this list empty, the next updateVisible hides nothing. After showing all cells,
  // updateVisibleForced is what narrows them to the range again.
  _lastVisible.clear();
  for (auto& [i, cell] : _elements) cell->toggleVisible(isVisible);
  _lfromX = _ltoX = -1;
}

void OccludingSidescroller::updateVisibleForced() {
  _lastVisible.clear();
  for (auto& [i, cell] : _elements) cell->toggleVisible(false);
  _lfromX = _ltoX = -1;
  updateVisible();
}

void OccludingSidescroller::setParentScaleForOcclusion(double scaleX, double scaleY) {
  _overallScaleX = scaleX;
  _overallScaleY = scaleY;
}

void OccludingSidescroller::updateVisible() {
  const platform::Point g = localToGlobal({0, 0});
  const double cw = _gridElemWidth * _overallScaleX;
  // With columns 100 wide on stage, a stage width of 960 and a global x of -250, from is 2 - 1 = 1
  // and to is 1 + 10 + 1 = 12. A positive x counts as 0 and gives from = -1, which the loop below
  // clamps. The scaled width cw must be above 0.
  const int from = static_cast<int>(std::floor(std::abs(std::min(static_cast<double>(g.x), 0.0)) / cw)) - 1;
  const int to = from + static_cast<int>(std::ceil(_stageWidth / cw)) + 1;
  if (from == _lfromX && to == _ltoX) return;
  _lfromX = from;
  _ltoX = to;
  // Hide first, so a child filed in a leaving and a staying cell stays shown.
  for (SideScrollerElement* cell : _lastVisible)
    if (cell->index() < from || cell->index() > to) cell->toggleVisible(false);
  _lastVisible.clear();
  for (int i = std::max(from, 0); i <= to; ++i) {
    if (SideScrollerElement* cell = element(i)) {
      cell->toggleVisible(true);
      _lastVisible.push_back(cell);
    }
  }
}

void OccludingSidescroller::setX(float v) {
  _virtualX = v;
  platform::Sprite::setX(static_cast<float>(static_cast<int>(v)));
}

void OccludingSidescroller::dispose() {
  removeChildren(0, -1, false);
  // _lastVisible and _tmpElements hold raw pointers to cells owned by _elements, so all three are
  // emptied together.
  _lastVisible.clear();
  for (auto& [i, cell] : _elements) cell->dispose();
  _elements.clear();
  _tmpElements.clear();
}
