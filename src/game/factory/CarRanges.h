#pragma once

// The values a car from the server may have. Car data comes from the server
// and from other players' ghosts; a value outside these ranges cannot belong
// to a real car and the car is refused before a race is built. Each range is
// far wider than the catalogue's cars reach at their top upgrade level (five
// levels, each raising a value by at most 8 %), so only broken or hostile
// data meets a bound.
//
// | value                               | range          | catalogue cars  |
// |-------------------------------------|----------------|-----------------|
// | chassis vertex x and y (m)          | -10 .. 10      | -1.5 .. 1.6     |
// | chassis density (kg/m^2)            | > 0 .. 100     | 1.2 .. 1.6      |
// | chassis friction                    | 0 .. 20        | 0.4             |
// | chassis and tire restitution        | 0 .. 1         | 0.1             |
// | rotation force                      | 0 .. 2000      | 90 .. 130       |
// | number of tires                     | 1 .. 8         | 2               |
// | tire radius (m)                     | 0.05 .. 5      | 0.4 .. 0.55     |
// | tire centre x and y on the body (m) | -10 .. 10      | -1.05 .. 1.05   |
// | tire density (kg/m^2)               | > 0 .. 100     | 1.0             |
// | tire friction                       | 0 .. 20        | 1.6 .. 2.4      |
// | engine power (rad/s), and its top   | > 0 .. 1000    | 50 .. 75        |
// | engine power gained per second      | > 0 .. 1000    | 40 .. 58        |
// | engine brake, brake power (factor)  | 0 .. 1         | 0.85 .. 0.97    |
// | head-start window (power units)     | 0 .. 1000      | 35 .. 59.5      |
// | jetpack force (N)                   | 0 .. 20000     | 1500 .. 2200    |
//
// Every value must be a finite number: a missing one (read as NaN) refuses
// the car, so a car without brakes, an engine or a rotation force is refused.
struct CarRanges {
  static constexpr double MAX_BODY_EXTENT = 10.0;  // m, either way from the chassis origin
  static constexpr double MAX_DENSITY = 100.0;     // kg/m^2
  static constexpr double MAX_FRICTION = 20.0;
  static constexpr double MAX_RESTITUTION = 1.0;
  static constexpr double MAX_ROTATION_FORCE = 2000.0;
  static constexpr int MAX_TIRES = 8;
  static constexpr double MIN_TIRE_RADIUS = 0.05;   // m
  static constexpr double MAX_TIRE_RADIUS = 5.0;    // m
  static constexpr double MAX_POWER = 1000.0;       // rad/s, also per second for the gain
  static constexpr double MAX_JET_FORCE = 20000.0;  // N
};
