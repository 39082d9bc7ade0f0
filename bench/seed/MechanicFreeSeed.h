#pragma once
#include <filesystem>

namespace bench {

// A copy of the server's seed data in which no car is due at the mechanic
// before 100,000 races: a bench player finishes far more races with one car
// than the seed's count between services, and a server bench is about
// finishes, not refusals. `from` empty: the sources' server/data. Returns the
// copy's folder (into / "seed"), for the server's --seed; throws on a seed
// that cannot be read or written.
std::filesystem::path mechanicFreeSeed(const std::filesystem::path& into, const std::filesystem::path& from = {});

}  // namespace bench
