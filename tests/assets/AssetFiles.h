#pragma once
// Reading the generated assets (KESTRUN_ASSET_DIR) and their sources (assets/).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetfiles {

inline const std::vector<std::string>& atlasIds() {
  static const std::vector<std::string> ids = {"ingame", "gui", "carsingame", "tutorial", "misc"};
  return ids;
}

inline std::filesystem::path outDir() { return KESTRUN_ASSET_DIR; }

// The assets/ source folder: tests/data sits two levels below the project root.
inline std::filesystem::path sourceDir() {
  return std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "assets";
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parsed JSON, or a discarded value when the file is missing or broken.
inline nlohmann::json readJson(const std::filesystem::path& path) {
  return nlohmann::json::parse(readText(path), nullptr, false);
}

inline nlohmann::json atlas(const std::string& id) { return readJson(outDir() / "img" / (id + ".json")); }

struct PngSize {
  bool ok = false;
  uint32_t width = 0, height = 0;
};

// Width and height from the PNG signature and IHDR chunk.
inline PngSize pngSize(const std::filesystem::path& path) {
  std::string b = readText(path);
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  if (b.size() < 24 || b.compare(0, 8, std::string(sig, 8)) != 0 || b.compare(12, 4, "IHDR") != 0) return {};
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
  };
  return {true, be32(16), be32(20)};
}

inline bool isPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

struct ListedImage {
  std::string atlas, name, where;
  int width = 0, height = 0;
};

// Every line of assets/names/*.txt: "<atlas> <name> [WxH] [style]".
inline std::vector<ListedImage> listedImages() {
  // the tool reads the lists in file-name order; the first listing of a name wins
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir() / "names"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<ListedImage> all;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::istringstream words(line.substr(0, line.find('#')));
      ListedImage img;
      if (!(words >> img.atlas >> img.name)) continue;
      img.where = file.filename().string() + ":" + std::to_string(n);
      std::string size;
      if (words >> size) {
        size_t x = size.find('x');
        if (x != std::string::npos && size.find_first_not_of("0123456789x") == std::string::npos) {
          img.width = std::stoi(size.substr(0, x));
          img.height = std::stoi(size.substr(x + 1));
        }
      }
      all.push_back(img);
    }
  }
  return all;
}

}  // namespace assetfiles
