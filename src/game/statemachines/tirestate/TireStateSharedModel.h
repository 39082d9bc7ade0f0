#pragma once
#include <functional>

#include "controller/RaceServices.h"

class ICarView;
class IRaceInput;
class TireController;

// What the five tire states read: the car view, the contact count, the
// current flight, the input for the jets and the airtime rules.
struct TireStateSharedModel {
  ICarView* carView = nullptr;
  TireController* tireController = nullptr;
  double totalAirtime = 0.0;  // s of the current flight
  int tireDownFrame = 0;      // frames since the first touch of the landing

  RaceServices services;
  IRaceInput* input = nullptr;
  double airtimeDelay = 0.0;     // s of flight before airtime counts
  double airtimeInterval = 0.0;  // s between airtime reports
  std::function<int(double seconds)> airtimeBonus;

  int contacts() const;
  int bonus(double seconds) const { return airtimeBonus ? airtimeBonus(seconds) : 0; }
  void dispose() {
    carView = nullptr;
    tireController = nullptr;
  }
};
