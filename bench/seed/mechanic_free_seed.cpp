// Writes the server benches' seed data (bench/seed/MechanicFreeSeed.h) for a
// server started from outside, as bench/server_wrk.sh starts it:
//   mechanic_free_seed <folder> [<seed folder>]
// makes <folder>/seed and prints its path.
#include <cstdio>
#include <exception>

#include "seed/MechanicFreeSeed.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mechanic_free_seed <folder> [<seed folder>]\n");
    return 2;
  }
  try {
    std::printf("%s\n", bench::mechanicFreeSeed(argv[1], argc == 3 ? argv[2] : "").c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mechanic_free_seed: %s\n", e.what());
    return 1;
  }
  return 0;
}
