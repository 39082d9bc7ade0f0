/*
 * One generator, seeded from random_device on first use, serves all callers; seed() makes the
 * sequence repeatable.
 */
#include "core/particles/ParticleRandom.h"

#include <random>

namespace {
std::mt19937& source() {
  static std::mt19937 rng(std::random_device{}());
  return rng;
}
}  // namespace

double ParticleRandom::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(source()); }
void ParticleRandom::seed(unsigned value) { source().seed(value); }
