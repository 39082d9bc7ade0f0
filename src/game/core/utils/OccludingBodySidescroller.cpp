/*
 * Files physics bodies in a sparse map of columns along x and switches whole columns on and off as
 * the reference position moves. Adding a body disables it and links its handle into each column
 * its box spans; the range update then switches the previous columns off and the ones near the car
 * on. The last range is remembered, so updates within one column return early.
 */
#include "core/utils/OccludingBodySidescroller.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_collision.h>

#include "context/PhysicsContext.h"

OccludingBodySidescroller::OccludingBodySidescroller(std::function<double()> referenceX, double gridElementWidth)
    : _gridElemWidth(gridElementWidth), _referenceX(std::move(referenceX)) {}

OccludingBodySidescroller::~OccludingBodySidescroller() { dispose(); }

// Creates the column on first use. element() only looks up, so columns without bodies have no
// entry and updateVisible skips them.
SideScrollerBodyElement& OccludingBodySidescroller::elementAt(int index) {
  auto& slot = _elements[index];
  if (!slot) slot = std::make_unique<SideScrollerBodyElement>(index * _gridElemWidth, (index + 1) * _gridElemWidth);
  return *slot;
}

SideScrollerBodyElement* OccludingBodySidescroller::element(int index) const {
  auto it = _elements.find(index);
  return it == _elements.end() ? nullptr : it->second.get();
}

// Both ends are inclusive and clamped at 0, so a body left of the origin is filed in column 0.
// With 10 m columns, a box from x = 18 to 31 gives from = 1 and to = 3.
void OccludingBodySidescroller::cellsOf(b2Body* body, int& from, int& to) const {
  PhysicsContext* ctx = PhysicsContext::Instance();
  b2Fixture* fixture = ctx ? ctx->firstFixture(body) : nullptr;
  if (!fixture) fixture = body->GetFixtureList();
  if (!fixture) {
    from = to = std::max(static_cast<int>(std::floor(body->GetPosition().x / _gridElemWidth)), 0);
    return;
  }
  b2AABB box;
  fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  from = std::max(static_cast<int>(std::floor(box.lowerBound.x / _gridElemWidth)), 0);
  to = std::max(static_cast<int>(std::floor(box.upperBound.x / _gridElemWidth)), 0);
}

void OccludingBodySidescroller::addChild(b2Body* child) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  if (!child || !ctx) return;
  int from = 0, to = 0;
  cellsOf(child, from, to);
  ctx->setBodyEnabled(child, false);
  const BodyHandle handle = ctx->handleOf(child);
  for (int i = from; i <= to; ++i) elementAt(i).linkView(handle);
}

void OccludingBodySidescroller::removeChild(b2Body* child) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  if (!child || !ctx) return;
  int from = 0, to = 0;
  // The columns are worked out from where the body is now, so they match those of addChild only
  // while the body has not moved between columns.
  cellsOf(child, from, to);
  const BodyHandle handle = ctx->handleOf(child);
  for (int i = from; i <= to; ++i)
    if (SideScrollerBodyElement* e = element(i)) e->unlinkView(handle);
}

void OccludingBodySidescroller::updateVisibleForced() {
  // No real range equals -1, -1, because to is always from + 3, so the early return in
  // updateVisible cannot be taken.
  _lfromX = -1;
  _ltoX = -1;
  updateVisible();
}

int OccludingBodySidescroller::carCell() const {
  const double x = _referenceX ? _referenceX() / PhysicsContext::WORLD_SCALE : 0;
  return static_cast<int>(std::floor(std::max(x, 0.0) / _gridElemWidth));
}

void OccludingBodySidescroller::updateVisible() {
  const int c = carCell();
  const int from = c - 2;
  const int to = c + 1;
  if (from == _lfromX && to == _ltoX) return;
  _lfromX = from;
  _ltoX = to;
  // The car in cell 5 gives from = 3 and to = 6, and cells 4 to 6 go on. In cell 2, from is 0 and
  // cell 0 is kept as well, so cells 0 to 3 go on.
  const int first = from == 0 ? 0 : from + 1;
  // Near the start nothing is switched off: cells that leave the range stay on.
  if (first > 0)
    for (SideScrollerBodyElement* e : _lastVisible) e->toggleActive(false);
  _lastVisible.clear();
  for (int i = std::max(first, 0); i <= to; ++i) {
    if (SideScrollerBodyElement* e = element(i)) {
      e->toggleActive(true);
      _lastVisible.push_back(e);
    }
  }
}

void OccludingBodySidescroller::dispose() {
  // These are raw pointers into _elements, so they go before the cells do. A second call finds
  // everything empty, which lets the destructor repeat it.
  _lastVisible.clear();
  _referenceX = nullptr;
  for (auto& [i, e] : _elements) e->dispose();
  _elements.clear();
}
