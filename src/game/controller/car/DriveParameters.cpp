/*
 * Copies the drive values out of a car definition; without an engine or brakes entry the struct's
 * defaults stay, which means no power and frame factors of 1.
 */
#include "controller/car/DriveParameters.h"

#include <cmath>

#include "model/car/CarDefinition.h"

DriveParameters driveParametersFrom(const CarDefinition& def) {
  DriveParameters p;
  if (const auto& e = def.engine()) {
    p.maxPower = e->maxPower();
    // NaN marks the absent value here; a 0 is passed on as it is.
    p.maxPowerOnMaxLevel = std::isnan(e->maxPowerOnMaxLevel()) ? e->maxPower() : e->maxPowerOnMaxLevel();
    p.accPerSecond = e->accPerSecond();
    p.engineBrake = e->engineBrake();
    p.minHeadstart = e->minHeadstart();
    p.maxHeadstart = e->maxHeadstart();
  }
  if (const auto& b = def.brakes()) p.brakePower = b->brakePower();
  p.hasJetpack = def.hasjetpack();
  p.specialPower = def.specialPower() != 0.0 && !std::isnan(def.specialPower()) ? def.specialPower() : 1500.0;
  return p;
}
