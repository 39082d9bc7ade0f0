/*
 * Copies the regular files directly inside the seed folder, then rewrites the copied cars.json
 * with both maintenance counts of every car at 100,000, leaving the source untouched.
 */
#include "seed/MechanicFreeSeed.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bench {

std::filesystem::path mechanicFreeSeed(const std::filesystem::path& into, const std::filesystem::path& from) {
  const std::filesystem::path seed = from.empty() ? std::filesystem::path(KESTRUN_SERVER_SEED_DIR) : from;
  const std::filesystem::path out = into / "seed";
  std::filesystem::create_directories(out);
  for (const auto& f : std::filesystem::directory_iterator(seed))
    if (f.is_regular_file())
      std::filesystem::copy_file(f.path(), out / f.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(out / "cars.json");
  // With parse exceptions off, a missing or malformed file gives a discarded value, which the
  // array test below turns into the error.
  nlohmann::json cars = nlohmann::json::parse(in, nullptr, false);
  if (!cars.is_array()) throw std::runtime_error("no list of cars in " + (seed / "cars.json").string());
  for (auto& c : cars) c["maxracesuntilmaintenance"] = c["racesuntilmaintenance"] = 100000;
  std::ofstream write(out / "cars.json", std::ios::trunc);
  write << cars.dump(1);
  // Flushing here brings out a failed write that the stream's destructor would swallow.
  if (!write.flush()) throw std::runtime_error("cannot write " + (out / "cars.json").string());
  return out;
}

}  // namespace bench
