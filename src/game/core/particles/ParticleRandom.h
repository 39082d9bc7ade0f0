#pragma once

// Uniform random numbers for the particle modules: r in [0, 1).
class ParticleRandom {
 public:
  static double next();
  static void seed(unsigned value);  // tests
};
