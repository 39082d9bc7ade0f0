/*
 * Keeps an ordered child list in step with each child's parent pointer, and carries events,
 * bounds, hit tests and drawing down the tree. Insertions go through addChildAt and single
 * removals through removeChildAt, which announce the change to listeners. Broadcasts first gather
 * the listening objects as shared pointers and dispatch afterwards, so listeners may rearrange the
 * tree meanwhile. Drawing runs from index 0 upwards and hit testing runs the other way, so the
 * child drawn last is hit first.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {
// Gives null for an object that no shared_ptr owns, such as a stage on the stack.
DisplayObjectPtr selfPtr(DisplayObject& o) { return o.weak_from_this().lock(); }

// Walks depth first, parents before their children. Listeners are checked here, before dispatching
// starts, so an object that begins listening during the broadcast is not added.
void collect(DisplayObject& o, std::vector<DisplayObjectPtr>& out, const std::string& type) {
  if (o.hasEventListener(type)) {
    if (auto p = selfPtr(o)) out.push_back(p);
  }
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) collect(*child, out, type);
  }
}
}  // namespace

void broadcastTo(DisplayObject& root, Event& event) {
  std::vector<DisplayObjectPtr> targets;
  // The root may live outside a shared_ptr (a stage on the stack): keep it aside.
  bool rootListens = root.hasEventListener(event.type);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root)) {
    for (const auto& child : c->children()) collect(*child, targets, event.type);
  }
  if (rootListens) {
    // One event object serves all targets, so its target is rewritten before each dispatch.
    event.target = &root;
    root.dispatchEvent(event);
  }
  for (const auto& t : targets) {
    // An earlier listener may have disposed this object; the shared pointer keeps its memory
    // valid, but it gets no event.
    if (t->isDisposed()) continue;
    event.target = t.get();
    t->dispatchEvent(event);
  }
}

DisplayObjectContainer::DisplayObjectContainer() = default;
DisplayObjectContainer::~DisplayObjectContainer() {
  // Children held elsewhere outlive the container and would keep a dangling raw parent pointer.
  for (auto& c : _children) c->_parent = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  if (!child || child.get() == this) return child;
  // A child already here is only reordered, without ADDED events. The list does not grow, so the
  // top is numChildren() - 1: with three children, addChild passes 3, which becomes 2.
  if (child->_parent == this) {
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child;
  }
  // The old parent lets go first, while the local pointer keeps the child alive. Its listeners may
  // alter this list too, so the index is clamped only afterwards.
  if (child->_parent) child->_parent->removeChild(child.get());
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, child);
  child->_parent = this;
  child->dispatchEventWith(DisplayEvents::ADDED, {}, true);
  // An ADDED listener may have taken the child out again, so its parent is checked before the
  // subtree hears about the stage.
  if (child->_parent == this && stage()) {
    Event e;
    e.type = DisplayEvents::ADDED_TO_STAGE;
    broadcastTo(*child, e);
  }
  return child;
}

void DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
  int index = getChildIndex(child);
  if (index >= 0) removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  DisplayObjectPtr child = _children[static_cast<size_t>(index)];  // keeps it alive
  // Listeners run while the child is still in the list and still has its parent, so they can see
  // where it was.
  child->dispatchEventWith(DisplayEvents::REMOVED, {}, true);
  if (stage()) {
    Event e;
    e.type = DisplayEvents::REMOVED_FROM_STAGE;
    broadcastTo(*child, e);
  }
  // Listeners may have moved things around: look the child up again.
  auto it = std::find(_children.begin(), _children.end(), child);
  // Skipped when a listener has already taken the child out; the parent pointer then belongs to
  // whoever changed it. Disposal below happens either way.
  if (it != _children.end()) {
    _children.erase(it);
    child->_parent = nullptr;
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  // Both ends are inclusive: with five children, (1, -1) removes indices 1 to 4. An empty
  // container gives end = -1, so the loop does not run.
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  begin = std::max(begin, 0);
  // Snapshot first: listeners may change the list while we remove.
  std::vector<DisplayObjectPtr> doomed;
  for (int i = begin; i <= end && i < numChildren(); ++i) doomed.push_back(_children[static_cast<size_t>(i)]);
  for (auto& c : doomed) {
    if (c->_parent == this) removeChild(c.get(), dispose);
    else if (dispose) c->dispose();
  }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  // With four children, -1 becomes 3, the top one, while -5 becomes -1 and yields null.
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// Looks at direct children only; with duplicate names the lowest one wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& c : _children)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return static_cast<int>(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  int old = getChildIndex(child);
  if (old < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (old == index) return;
  // Holds a reference so that erasing the list entry cannot destroy the child.
  DisplayObjectPtr keep = _children[static_cast<size_t>(old)];
  _children.erase(_children.begin() + old);
  // The index is the final position, counted after the erase: moving A to 2 in [A, B, C, D] gives
  // [B, C, A, D].
  _children.insert(_children.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) return;
  std::swap(_children[static_cast<size_t>(ia)], _children[static_cast<size_t>(ib)]);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
  if (_children.empty()) {
    // With no children the bounds are a zero-sized rectangle at this container's origin, in the
    // target's space.
    Point p = transformPointTo(target, {0, 0});
    return {p.x, p.y, 0, 0};
  }
  // Hidden children count: lists measure rows they currently hide.
  bool first = true;
  Rectangle r;
  for (const auto& c : _children) {
    Rectangle b = c->getBounds(target);
    // The first child's bounds seed the result; starting from an empty rectangle would wrongly
    // pull the union towards the origin.
    if (first) {
      r = b;
      first = false;
    } else {
      // Joins edges, not sizes: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
      float l = std::min(r.x, b.x), t = std::min(r.y, b.y);
      float rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
      r = {l, t, rr - l, bb - t};
    }
  }
  return r;
}

DisplayObject* DisplayObjectContainer::hitTestChildren(Point local) {
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = _children[static_cast<size_t>(i)].get();
    if (!c->visible() || !c->touchable()) continue;
    if (DisplayObject* hit = c->hitTest(c->parentToLocal(local))) return hit;
  }
  return nullptr;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  // An untouchable container hides its children from hits.
  if (!visible() || !touchable()) return nullptr;
  return hitTestChildren(local);
}

void DisplayObjectContainer::render(Painter& painter) {
  // Indexing with a fresh size check tolerates a list that changes during drawing, which would
  // invalidate iterators.
  for (size_t i = 0; i < _children.size(); ++i) painter.renderObject(*_children[i]);
}

void DisplayObjectContainer::dispose() {
  // Works on a copy because disposing a child may change _children.
  std::vector<DisplayObjectPtr> kids = _children;
  for (auto& c : kids) c->dispose();
  DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
  std::vector<DisplayObjectPtr> targets;
  collect(*this, targets, type);
  // collect puts this object first when it listens and is owned by a shared_ptr. Only an unowned
  // listener needs the direct dispatch; without the check an owned one would hear the event twice.
  bool selfListens = hasEventListener(type) && (targets.empty() || targets.front().get() != this);
  if (selfListens) {
    Event e;
    e.type = type;
    e.data = data;
    dispatchEvent(e);
  }
  for (const auto& t : targets) {
    if (t->isDisposed()) continue;
    Event e;
    e.type = type;
    e.data = data;
    t->dispatchEvent(e);
  }
}

void DisplayObjectContainer::broadcastEvent(Event& event) { broadcastTo(*this, event); }

}  // namespace platform
