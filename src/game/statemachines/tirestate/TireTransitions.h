#pragma once

// Transition event names of the tyre machine: the moments of leaving and
// touching the ground.
struct TireTransitions {
  static constexpr const char* ALL_TIRES_ON_GROUND = "alltiresdown";
  static constexpr const char* ALL_TIRES_IN_THE_AIR_DELAY = "alltiresairdelay";
  static constexpr const char* ALL_TIRES_IN_THE_AIR = "alltiresair";
  static constexpr const char* FIRST_TIRE_TOUCHED_GROUND = "firsttouch";
  static constexpr const char* CAR_LANDED = "carlanded";
};
