#pragma once
#include <vector>

#include "context/BodyHandle.h"

// One column of the body activity grid: the bodies filed in it and whether
// they were last switched on.
class SideScrollerBodyElement {
 public:
  SideScrollerBodyElement(double minX, double maxX) : _minX(minX), _maxX(maxX) {}

  void linkView(const BodyHandle& body);
  void unlinkView(const BodyHandle& body);
  // Switches every filed body, only when the flag changes.
  void toggleActive(bool isActive);
  void dispose() { _linkedViews.clear(); }

  const std::vector<BodyHandle>& linkedViews() const { return _linkedViews; }
  bool isActive() const { return _isActive; }
  double minX() const { return _minX; }  // metres
  double maxX() const { return _maxX; }  // metres

 private:
  double _minX;
  double _maxX;
  bool _isActive = false;
  std::vector<BodyHandle> _linkedViews;
};
