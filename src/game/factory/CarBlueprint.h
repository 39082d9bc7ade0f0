#pragma once
#include <string>
#include <vector>

// The physical build of a car as the assembly needs it, taken from the car
// definition. Lengths in metres in the car's body coordinates (x right, y
// down, origin at the chassis origin).
struct CarBlueprintTire {
  std::string tireId;
  double bodyPositionX = 0.0;  // wheel centre relative to the chassis origin (m)
  double bodyPositionY = 0.0;
  double density = 1.0;  // kg/m^2
  double friction = 1.0;
  double physicsRadius = 0.5;  // m
  bool accelerates = false;
  bool brakes = false;
};

struct CarBlueprintVertex {
  double x = 0.0;  // m
  double y = 0.0;  // m
};

struct CarBlueprint {
  double bodyDensity = 1.0;
  double bodyFriction = 0.5;
  double bodyRestitution = 0.0;
  std::vector<CarBlueprintVertex> bodyVerts;  // chassis polygon, list order
  double massCenterX = 0.0;                   // centre of mass (m); (0, 0) = chassis origin
  double massCenterY = 0.0;
  double tireRestitution = 0.0;         // every wheel's restitution
  std::vector<CarBlueprintTire> tires;  // wheel order
};
