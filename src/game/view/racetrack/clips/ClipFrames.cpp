#include "view/racetrack/clips/ClipFrames.h"

#include "core/logging/Logger.h"
#include "textures/TextureProvider.h"

namespace {
// Callers need the textures loaded first, because the result is a reference and cannot stand for a
// missing provider.
TextureProvider& provider() {
  TextureProvider* tp = TextureProvider::Instance();
  if (!tp) Logger::LogCrash("clip frames asked for before the textures are loaded");
  return *tp;
}
}  // namespace

// Counting starts at 1: prefix "heat" with count 5 asks for heat1 to heat5. A count of 0 or less
// gives an empty list.
std::vector<platform::TexturePtr> ClipFrames::numbered(const std::string& atlasID, const std::string& prefix,
                                                       int count) {
  std::vector<platform::TexturePtr> out;
  for (int i = 1; i <= count; ++i) out.push_back(provider().getTexture(atlasID, prefix + std::to_string(i)));
  return out;
}

// Repeats are kept, so {"orb1", "orb1", "orb2"} gives three entries.
std::vector<platform::TexturePtr> ClipFrames::named(const std::string& atlasID, const std::vector<std::string>& names) {
  std::vector<platform::TexturePtr> out;
  for (const auto& n : names) out.push_back(provider().getTexture(atlasID, n));
  return out;
}
