#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/model/SideScrollerBodyElement.h"

class b2Body;

// Keeps the bodies of a built track switched off except in the columns
// around the car. Columns are gridElementWidth metres wide; a body is filed
// in every column its first fixture's box touches.
class OccludingBodySidescroller {
 public:
  // referenceX: the car's body view x in track pixels; empty without a car.
  OccludingBodySidescroller(std::function<double()> referenceX, double gridElementWidth);
  ~OccludingBodySidescroller();

  void addChild(b2Body* child);     // files the body and switches it off
  void removeChild(b2Body* child);  // unlinks it; its activity stays
  void updateVisibleForced();
  void updateVisible();
  void dispose();

  int carCell() const;
  SideScrollerBodyElement* element(int index) const;
  int lastFrom() const { return _lfromX; }
  int lastTo() const { return _ltoX; }

 private:
  void cellsOf(b2Body* body, int& from, int& to) const;
  SideScrollerBodyElement& elementAt(int index);

  double _gridElemWidth;  // metres
  std::function<double()> _referenceX;
  std::map<int, std::unique_ptr<SideScrollerBodyElement>> _elements;
  std::vector<SideScrollerBodyElement*> _lastVisible;
  int _lfromX = 0;
  int _ltoX = 0;
};
