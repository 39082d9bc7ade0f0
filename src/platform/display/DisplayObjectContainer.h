#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with children drawn in order (index 0 at the bottom).
// Children are owned through shared_ptr (see DisplayObject). Every method is
// safe to call from a listener running in a dispatch that involves the
// container or its children.
class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer();
  ~DisplayObjectContainer() override;

  // Adds on top; a child that is already here moves to the top. Returns it.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  // Inserts at index (0 = bottom, numChildren = top); an existing child moves.
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  void removeChild(DisplayObject* child, bool dispose = false);
  void removeChild(const DisplayObjectPtr& child, bool dispose = false) { removeChild(child.get(), dispose); }
  DisplayObjectPtr removeChildAt(int index, bool dispose = false);
  // Removes children [begin, end]; end < 0 means the last one.
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);
  int numChildren() const { return static_cast<int>(_children.size()); }
  DisplayObjectPtr getChildAt(int index) const;  // negative counts from the top
  DisplayObjectPtr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  bool contains(const DisplayObject* o) const { return isAncestorOf(o); }
  const std::vector<DisplayObjectPtr>& children() const { return _children; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter) override;
  void dispose() override;

  // Dispatches an event on this object and on every descendant (each gets a
  // fresh copy). Objects added or removed meanwhile are not visited again.
  void broadcastEventWith(const std::string& type, std::any data = {});
  // Same, with one shared event object (preventDefault is seen by the caller).
  void broadcastEvent(Event& event);

 protected:
  // Children hit-tested from the top down; used by subclasses with clipping.
  DisplayObject* hitTestChildren(Point local);

 private:
  void collectSubtree(std::vector<DisplayObjectPtr>& out, const std::string& type);
  std::vector<DisplayObjectPtr> _children;
};

// Broadcast helper usable for any object (a leaf gets the event alone).
void broadcastTo(DisplayObject& root, Event& event);

}  // namespace platform
