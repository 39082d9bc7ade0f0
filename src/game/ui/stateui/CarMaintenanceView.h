#pragma once
#include "ui/KPanel.h"

class CarDefinition;

// The races a car has left before its next maintenance, as a row of wrenches
// (lit for each race left) on a black background.
class CarMaintenanceView : public KPanel {
 public:
  CarMaintenanceView(double width, double height, const CarDefinition& car);
  int litCount() const { return _lit; }
  int wrenchCount() const { return _count; }

 private:
  int _lit = 0;
  int _count = 0;
};
