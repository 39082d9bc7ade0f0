/*
 * Scans the sources under src/game for picture requests with a literal name and looks each one up
 * in the frame names of the generated atlas. Only the call's text is matched, so names built at
 * run time or held in variables are not covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// Every picture the game's code asks for by a literal name must be in the
// generated atlas it names; a missing one would show the fallback picture.
namespace {
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives an empty set when the descriptor is missing or broken; the test turns that into a "not
// generated" failure before it scans any source.
std::set<std::string> atlasNames(const std::string& atlas) {
  std::set<std::string> names;
  auto text = readFile(std::filesystem::path(KESTRUN_ASSET_DIR) / "img" / (atlas + ".json"));
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_object() && j.contains("frames")) {
    for (auto& [name, v] : j["frames"].items()) names.insert(name);
  }
  return names;
}
}  // namespace

TEST(CodeNames, EveryLiteralPictureNameTheCodeAsksForExists) {
  // Maps the AtlasID enumerator as spelled in code to the atlas file name. A new enumerator used
  // in a literal call must be added here, or the test stops at "unknown atlas".
  const std::map<std::string, std::string> atlasIds{
      {"RACING", "ingame"}, {"UI", "gui"}, {"CARS", "carsingame"}, {"TUTORIAL", "tutorial"}, {"MISC", "misc"}};
  std::map<std::string, std::set<std::string>> atlases;
  for (const auto& [id, file] : atlasIds) atlases[file] = atlasNames(file);
  for (const auto& [file, names] : atlases) ASSERT_FALSE(names.empty()) << file << " atlas not generated";

  const std::filesystem::path src =
      std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "src" / "game";
  // The \s* parts also accept line breaks, so wrapped calls match in the whole-file text. The "re"
  // delimiter is needed because the pattern itself contains )".
  const std::regex call(R"re(get(?:Image|Texture)\(\s*AtlasID::([A-Z]+)\s*,\s*"([^"]+)"\s*\))re");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = readFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      const std::string id = (*it)[1];
      const std::string name = (*it)[2];
      auto atlas = atlasIds.find(id);
      ASSERT_NE(atlas, atlasIds.end()) << "unknown atlas " << id << " in " << entry.path();
      EXPECT_TRUE(atlases[atlas->second].count(name))
          << "\"" << name << "\" is not in atlas \"" << atlas->second << "\" (asked for in "
          << entry.path().lexically_relative(src) << "); add it to an assets/names list";
      checked++;
    }
  }
  // Without this, a renamed getter would match nothing and the test would pass empty.
  EXPECT_GT(checked, 0);
}
