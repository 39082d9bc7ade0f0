#pragma once

// Engine and brake values of a car as the drive uses them. Power is the
// motor speed of the driven wheels (rad/s); factors apply once per frame.
struct DriveParameters {
  double maxPower = 0.0;            // highest power when accelerating (rad/s)
  double maxPowerOnMaxLevel = 0.0;  // scale of the engine animation; maxPower when absent
  double accPerSecond = 0.0;        // power gained per second
  double engineBrake = 1.0;         // power factor per frame without input
  double brakePower = 1.0;          // power factor per braking frame
  double minHeadstart = 0.0;        // head-start window of the rev game (power units)
  double maxHeadstart = 0.0;
  bool hasJetpack = false;
  double specialPower = 1500.0;  // jetpack force (N)
};

class CarDefinition;

// The drive values of a car definition; a missing "maxpoweronmaxlevel" is
// the "maxpower" value, a missing or zero special power 1500.
DriveParameters driveParametersFrom(const CarDefinition& def);
