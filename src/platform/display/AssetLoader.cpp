/*
 * Works through a queue of files, one per loadNext call, and sorts them into two maps: JSON with a
 * "frames" key becomes a texture atlas, other readable content is kept as text under its file
 * stem. Lookups see just what has been loaded so far, so callers enqueue first and then run
 * loadNext until it returns false.
 */
#include "platform/display/AssetLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
}  // namespace

AssetLoader::AssetLoader(float scaleFactor, bool mipmaps)
    : _scale(scaleFactor > 0 ? scaleFactor : 1), _mipmaps(mipmaps) {}

void AssetLoader::enqueueFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    if (ext == ".json" || ext == ".fnt" || ext == ".xml") files.push_back(e.path().string());
  }
  if (ec) logLine(LogLevel::Error, "assets: cannot list " + folder + ": " + ec.message());
  // Directory order is unspecified. Sorting fixes the load order, which decides the winner when
  // two files share a stem or an atlas id: the later one replaces the earlier.
  std::sort(files.begin(), files.end());
  for (auto& f : files) enqueueAtlas(f);
}

void AssetLoader::enqueueAtlas(const std::string& path) {
  _queue.push_back(path);
  _total++;
}

float AssetLoader::progress() const {
  // With 4 files enqueued and 1 taken this gives 0.25; with nothing enqueued it counts as
  // finished.
  return _total == 0 ? 1.0f : static_cast<float>(_done) / static_cast<float>(_total);
}

bool AssetLoader::loadNext() {
  if (_queue.empty()) return false;
  std::string path = _queue.front();
  _queue.erase(_queue.begin());
  // Counted before the read, so a file that fails still moves the progress on to 1. For the same
  // reason the failure paths return true: the entry is used up.
  _done++;
  std::string text;
  if (!readText(path, text)) {
    logLine(LogLevel::Error, "assets: cannot read " + path);
    return true;
  }
  fs::path p(path);
  if (p.extension() != ".json") {
    _texts[p.stem().string()] = std::move(text);
    return true;
  }
  // The false argument turns off parse exceptions; malformed JSON comes back as a discarded value
  // and is stored as plain text below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("frames")) {
    _texts[p.stem().string()] = std::move(text);  // some other JSON file
    return true;
  }
  std::string image = j.value("image", p.stem().string() + ".png");
  TexturePtr page = Texture::fromFile((p.parent_path() / image).string(), _scale, _mipmaps);
  if (!page) return true;
  auto atlas = TextureAtlas::fromJson(page, text);
  std::string id = atlas->id().empty() ? p.stem().string() : atlas->id();
  _atlases[id] = atlas;
  return true;
}

void AssetLoader::loadQueue(const std::function<void(float)>& onProgress) {
  while (loadNext())
    if (onProgress) onProgress(progress());
}

TextureAtlasPtr AssetLoader::getAtlas(const std::string& id) const {
  auto it = _atlases.find(id);
  return it == _atlases.end() ? nullptr : it->second;
}

// When several atlases hold the same name, the one with the lowest id wins.
TexturePtr AssetLoader::getTexture(const std::string& name) const {
  for (const auto& [id, a] : _atlases)
    if (auto t = a->getTexture(name)) return t;
  return nullptr;
}

std::vector<TexturePtr> AssetLoader::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  for (const auto& [id, a] : _atlases) {
    auto v = a->getTextures(prefix);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

std::string AssetLoader::getText(const std::string& name) const {
  auto it = _texts.find(name);
  return it == _texts.end() ? std::string() : it->second;
}

std::vector<std::string> AssetLoader::atlasIds() const {
  std::vector<std::string> out;
  for (const auto& [id, a] : _atlases) out.push_back(id);
  return out;
}

// Pages are disposed explicitly because handed-out pointers may keep them alive after the maps are
// cleared. The queue and the progress counts stay as they are.
void AssetLoader::dispose() {
  for (auto& [id, a] : _atlases)
    if (a->page()) a->page()->dispose();
  _atlases.clear();
  _texts.clear();
}

}  // namespace platform
