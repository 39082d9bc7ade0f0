#pragma once
#include <vector>

#include "platform/display/DisplayObject.h"

// One cell of an occluding grid: the children filed in it, each once, and
// the visibility last given to them.
class SideScrollerElement {
 public:
  SideScrollerElement(double minX, double maxX, int index) : _minX(minX), _maxX(maxX), _index(index) {}

  void linkView(const platform::DisplayObjectPtr& view);
  void unlinkView(const platform::DisplayObject* view);
  // Sets every linked view's visibility, every time.
  void toggleVisible(bool isVisible);
  void dispose() { _linkedViews.clear(); }

  const std::vector<platform::DisplayObjectPtr>& linkedViews() const { return _linkedViews; }
  int index() const { return _index; }
  bool isVisible() const { return _visible; }
  double minX() const { return _minX; }
  double maxX() const { return _maxX; }

 private:
  double _minX, _maxX;  // extent along the grid axis
  int _index;
  bool _visible = false;
  std::vector<platform::DisplayObjectPtr> _linkedViews;
};
