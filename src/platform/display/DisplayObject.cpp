/*
 * Keeps an object's placement in its parent and maps points and rectangles between any two spaces
 * of one tree. Setters mark the cached matrix as stale, and transformationMatrix rebuilds it on
 * the next read. Conversions multiply matrices along the parent chains unless an object on them
 * projects; then they go point by point through localToParent and parentToLocal. Sizes are
 * measured through the same bounds code, and bubbling events walk the same parent links.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {
bool chainProjects(const DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->projects()) return true;
  return false;
}
// Parent matrices are multiplied on the left, so the object's own transform applies first. The
// root's own matrix is included.
Matrix toRoot(const DisplayObject* o) {
  Matrix m;
  for (; o; o = o->parent()) m = o->transformationMatrix() * m;
  return m;
}
}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(float v) {
  _x = v;
  _matrixDirty = true;
}
void DisplayObject::setY(float v) {
  _y = v;
  _matrixDirty = true;
}
void DisplayObject::setPivotX(float v) {
  _pivotX = v;
  _matrixDirty = true;
}
void DisplayObject::setPivotY(float v) {
  _pivotY = v;
  _matrixDirty = true;
}
void DisplayObject::setScaleX(float v) {
  _scaleX = v;
  _matrixDirty = true;
}
void DisplayObject::setScaleY(float v) {
  _scaleY = v;
  _matrixDirty = true;
}
void DisplayObject::setRotation(float r) {
  _rotation = r;
  _matrixDirty = true;
}
void DisplayObject::setAlpha(float v) { _alpha = std::clamp(v, 0.0f, 1.0f); }

Matrix DisplayObject::transformationMatrix() const {
  if (_matrixDirty) {
    float cs = 1, sn = 0;
    if (_rotation != 0) {
      cs = std::cos(_rotation);
      sn = std::sin(_rotation);
    }
    // The stored position, not the overridable getters: a subclass that
    // snaps what is drawn stores the snapped value here and reports the
    // exact one from its getter.
    float px = _x, py = _y;
    Matrix m{_scaleX * cs, _scaleX * sn, -_scaleY * sn, _scaleY * cs, 0, 0};
    // Chosen so that the pivot lands exactly on x/y. With x 100, pivotX 10, scaleX 2 and no
    // rotation, tx is 80, and local x 10 maps to 20 + 80 = 100.
    m.tx = px - _pivotX * m.a - _pivotY * m.c;
    m.ty = py - _pivotX * m.b - _pivotY * m.d;
    _matrix = m;
    _matrixDirty = false;
  }
  return _matrix;
}

Point DisplayObject::parentToLocal(Point p) const { return transformationMatrix().inverted().transform(p); }

// Affine only: projections are left out, so callers that may meet one use transformPointTo. For an
// unrelated target the path goes up to the root and back down, which needs both objects in the
// same tree.
Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
  if (target == this) return {};
  if (target == _parent && target) return transformationMatrix();
  Matrix m = toRoot(this);
  if (!target) return m;
  return toRoot(target).inverted() * m;
}

Point DisplayObject::transformPointTo(const DisplayObject* target, Point p) const {
  if (target == this) return p;
  // One matrix can stand for the whole path only if neither chain projects.
  if (!chainProjects(this) && !chainProjects(target)) return getTransformationMatrix(target).transform(p);
  for (const DisplayObject* o = this; o; o = o->parent()) p = o->localToParent(p);
  if (!target) return p;
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = target; o; o = o->parent()) chain.push_back(o);
  // The chain was gathered from the target upwards, so it is walked backwards to come down from
  // the root.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->parentToLocal(p);
  return p;
}

Point DisplayObject::localToGlobal(Point local) const { return transformPointTo(nullptr, local); }

Point DisplayObject::globalToLocal(Point global) const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o; o = o->parent()) chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) global = (*it)->parentToLocal(global);
  return global;
}

Rectangle DisplayObject::boundsOfLocalRect(const Rectangle& r, const DisplayObject* target) const {
  if (target == this) return r;
  if (!chainProjects(this) && !chainProjects(target)) return getTransformationMatrix(target).transformRect(r);
  // A projection may turn the rectangle into an uneven quadrilateral, so the corners are mapped
  // one by one and the box around them is returned.
  Point c[4] = {transformPointTo(target, {r.x, r.y}), transformPointTo(target, {r.right(), r.y}),
                transformPointTo(target, {r.x, r.bottom()}), transformPointTo(target, {r.right(), r.bottom()})};
  float l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
  for (const Point& q : c) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    b = std::max(b, q.y);
  }
  return {l, t, rr - l, b - t};
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
  return boundsOfLocalRect(localBounds(), target);
}

float DisplayObject::width() const { return getBounds(_parent).width; }
float DisplayObject::height() const { return getBounds(_parent).height; }

void DisplayObject::setWidth(float v) {
  // Measure without the own scale, then scale to fit.
  float old = _scaleX;
  // At scale 0 the division below would be 0 / 0, so the measuring is done at scale 1.
  if (old == 0) setScaleX(1);
  float unscaled = std::fabs(getBounds(_parent).width / _scaleX);
  // An unrotated object 50 wide at scaleX 0.5 measures 100 unscaled, so a width of 200 sets scaleX
  // to 2, or to -2 if it was mirrored. Without content there is nothing to fit, and the old scale
  // is put back.
  if (unscaled > 0) setScaleX(v / unscaled * (old < 0 ? -1.0f : 1.0f));
  else setScaleX(old);
}

void DisplayObject::setHeight(float v) {
  float old = _scaleY;
  if (old == 0) setScaleY(1);
  float unscaled = std::fabs(getBounds(_parent).height / _scaleY);
  if (unscaled > 0) setScaleY(v / unscaled * (old < 0 ? -1.0f : 1.0f));
  else setScaleY(old);
}

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->_parent) o = o->_parent;
  return const_cast<DisplayObject*>(o);
}

// Null when the topmost ancestor is not a Stage, as in a detached subtree.
Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
  for (; other; other = other->_parent)
    if (other == this) return true;
  return false;
}

void DisplayObject::removeFromParent(bool dispose) {
  if (_parent) {
    // The parent may hold the last reference, so nothing touches this object after the call.
    _parent->removeChild(this, dispose);
  } else if (dispose) {
    this->dispose();
  }
}

// Tests the object's own local bounds, with the point already in its space. Visibility goes
// through the virtual getter, so a subclass can hide itself from touches.
DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible() || !_touchable) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::dispose() {
  removeAllEventListeners();
  if (_filter) _filter->dispose();
  _filter.reset();
  _disposed = true;
}

void DisplayObject::render(Painter&) {}

bool DisplayObject::dispatchEvent(Event& event) {
  if (!event.bubbles) return EventDispatcher::dispatchEvent(event);
  // Set only when empty, so an event that already has a target keeps it.
  if (!event.target) event.target = this;
  // Hold every object of the chain for the whole dispatch.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  std::vector<DisplayObject*> chain;
  for (DisplayObject* o = this; o; o = o->_parent) {
    chain.push_back(o);
    // The lock gives null for an object not owned by a shared_ptr; it still gets the event but is
    // not held.
    if (auto p = o->weak_from_this().lock()) keep.push_back(std::move(p));
  }
  for (DisplayObject* o : chain) {
    // Checked before each object, so stopping the event keeps it from the ancestors still to come.
    if (event.propagationStopped) break;
    o->invokeListeners(event);
  }
  return !event.defaultPrevented;
}

EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

}  // namespace platform
