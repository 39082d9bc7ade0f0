#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

// A container that shows only the children lying in the rows (cells of a
// fixed height along y, from the container's top) that cover the screen.
// A child is filed under the cells its extent covers when it is added and
// stays hidden until a culling pass shows one of them. y keeps its exact
// value but the container is drawn at whole units.
class OccludingVerticalScroller : public platform::Sprite {
 public:
  explicit OccludingVerticalScroller(double gridElemHeight);

  // Files the child, hides it and adds it on top.
  platform::DisplayObjectPtr addChild(platform::DisplayObjectPtr child);
  // Unlinks the child from the cells of its present position and removes it.
  void removeChild(platform::DisplayObject* child, bool dispose = false);
  // A range of indices (0 and -1: all); every removed child leaves its cells.
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);

  void updateVisible();
  void updateVisibleForced();
  void setParentScaleForOcclusion(double scaleX, double scaleY);

  float y() const override { return _virtualY; }
  void setY(float v) override;

  // Removes all children without disposing them and releases the cells.
  void dispose() override;

  int cellCount() const { return static_cast<int>(_cells.size()); }
  bool cellHolds(int index, const platform::DisplayObject* child) const;
  int lastFrom() const { return _lfrom; }
  int lastTo() const { return _lto; }

 private:
  struct Cell {
    std::vector<platform::DisplayObject*> views;
    bool visible = false;
  };
  void cellRange(const platform::DisplayObject& child, int& first, int& last) const;
  void toggle(Cell& cell, bool visible);
  void unlink(platform::DisplayObject* child);

  double _cellHeight;
  double _overallScaleY = 1;
  std::map<int, Cell> _cells;
  std::vector<int> _lastVisible;
  int _lfrom = 0, _lto = 0;
  float _virtualY = 0;
};
