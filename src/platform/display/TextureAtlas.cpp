/*
 * Reads a JSON description of an image page into named sub-textures and looks them up by name or
 * prefix. fromJson turns pixel values into points and passes each frame entry to addRegion, which
 * cuts it from the page. The textures share the page's root.
 */
#include "platform/display/TextureAtlas.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

TextureAtlas::TextureAtlas(std::string id, TexturePtr page) : _id(std::move(id)), _page(std::move(page)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::fromJson(TexturePtr page, const std::string& text) {
  // With exceptions off, bad JSON comes back as a discarded value, and the caller gets an empty
  // atlas rather than null.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logLine(LogLevel::Error, "atlas: descriptor is not a JSON object");
    return std::make_shared<TextureAtlas>("", page);
  }
  auto atlas = std::make_shared<TextureAtlas>(j.value("atlas", std::string()), page);
  if (!page) return atlas;
  float s = page->scale();
  auto frames = j.find("frames");
  if (frames == j.end() || !frames->is_object()) return atlas;
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    const auto& f = it.value();
    if (!f.is_object()) continue;
    // A missing or non-numeric field falls back to the default.
    auto num = [&](const char* k, float def) {
      auto v = f.find(k);
      return v != f.end() && v->is_number() ? v->get<float>() : def;
    };
    float w = num("w", 0), h = num("h", 0);
    // The descriptor is in pixels: 64 wide at page scale 2 becomes 32 points.
    Rectangle region{num("x", 0) / s, num("y", 0) / s, w / s, h / s};
    float fx = num("fx", 0), fy = num("fy", 0), fw = num("fw", w), fh = num("fh", h);
    // The defaults describe an untrimmed image, which needs no frame. An entry with w 60 and fw 64
    // was trimmed and gets one.
    if (fx == 0 && fy == 0 && fw == w && fh == h) {
      atlas->addRegion(it.key(), region);
    } else {
      Rectangle frame{fx / s, fy / s, fw / s, fh / s};
      atlas->addRegion(it.key(), region, &frame);
    }
  }
  return atlas;
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  // Relies on names being sorted: those sharing a prefix are adjacent, so the walk ends at the
  // first mismatch. An empty prefix matches all.
  for (auto it = _textures.lower_bound(prefix);
       it != _textures.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    out.push_back(it->second);
  return out;
}

// Walks in the same order as getTextures, so the two results match index by index.
std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto it = _textures.lower_bound(prefix);
       it != _textures.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    out.push_back(it->first);
  return out;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, const Rectangle* frame) {
  // A repeated name replaces the earlier region. Without a page, null is stored under the name.
  _textures[name] = frame ? Texture::fromTexture(_page, region, *frame) : Texture::fromTexture(_page, region);
}

}  // namespace platform
