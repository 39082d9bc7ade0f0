/*
 * Loads the atlases into a map by id and answers requests for pictures from it. init() creates the
 * single instance, loads the folder, registers the fonts and runs the callback, all within the
 * call. Texture, image and region requests share lookUp(), which puts the fallback picture in
 * place of a missing one; only getImage() keeps the results in the cache.
 */
#include "textures/TextureProvider.h"

#include "core/logging/Logger.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"
#include "textures/AtlasID.h"

namespace {
const char* const kAtlasOrder[] = {AtlasID::RACING, AtlasID::UI, AtlasID::CARS, AtlasID::TUTORIAL, AtlasID::MISC};
}

std::string TextureProvider::defaultFolder() { return std::string(KESTRUN_ASSET_DIR) + "/img"; }

void TextureProvider::init(std::function<void()> readyCB, const std::string& folder, float scaleFactor) {
  if (!_instance) {
    // The instance is set before loading, so the callback can already use Instance(). A scale of
    // zero or less becomes 1; later calls ignore folder and scale.
    _instance = std::make_unique<TextureProvider>(Token{}, scaleFactor > 0 ? scaleFactor : 1);
    _instance->_readyCB = std::move(readyCB);
    _instance->load(folder);
    if (_instance->_readyCB) _instance->_readyCB();
    return;
  }
  if (readyCB) readyCB();
}

void TextureProvider::destroyForTests() {
  if (_instance) {
    // The fonts sit in TextField's registry under their names, outside this object, so they are
    // taken out separately.
    platform::TextField::unregisterBitmapFont(FONT_WHITE);
    platform::TextField::unregisterBitmapFont(FONT_BLACK);
  }
  _instance.reset();
}

void TextureProvider::load(const std::string& folder) {
  _loader.enqueueFolder(folder);
  _loader.loadQueue();
  for (const char* id : kAtlasOrder) {
    if (auto atlas = _loader.getAtlas(id)) {
      _atlases[id] = atlas;
    } else {
      Logger::LogError(std::string("texture atlas ") + id + " was not found in " + folder);
    }
  }
  // Atlases outside the five (test fixtures, the platform demo) are kept too.
  for (const auto& id : _loader.atlasIds())
    if (!_atlases.count(id)) _atlases[id] = _loader.getAtlas(id);
  // Comes last because it takes the font textures from the racing atlas stored above.
  registerFonts();
}

void TextureProvider::registerFonts() {
  const std::string xml = _loader.getText("vantgarde");
  if (xml.empty()) {
    Logger::LogError("font descriptor vantgarde.fnt is missing: texts stay empty");
    return;
  }
  auto atlas = getAtlas(AtlasID::RACING);
  const std::pair<const char*, const char*> fonts[] = {{"vantgarde_0", FONT_WHITE}, {"vantgarde_1", FONT_BLACK}};
  // Both fonts share one descriptor; a missing texture or a font without glyphs skips only that
  // font.
  for (const auto& [texture, name] : fonts) {
    platform::TexturePtr tex = atlas ? atlas->getTexture(texture) : nullptr;
    if (!tex) {
      Logger::LogError(std::string("font texture ") + texture + " is missing in atlas ingame");
      continue;
    }
    auto font = std::make_shared<platform::BitmapFont>(tex, xml);
    if (!font->valid()) {
      Logger::LogError(std::string("font descriptor for ") + name + " has no glyphs");
      continue;
    }
    platform::TextField::registerBitmapFont(font, name);
  }
}

platform::TextureAtlasPtr TextureProvider::getAtlas(const std::string& atlasID) const {
  auto it = _atlases.find(atlasID);
  return it == _atlases.end() ? nullptr : it->second;
}

platform::TexturePtr TextureProvider::lookUp(const std::string& atlasID, const std::string& textureKey) {
  auto atlas = getAtlas(atlasID);
  if (atlas) {
    if (auto tex = atlas->getTexture(textureKey)) return tex;
  }
  Logger::Log("no image for ---" + textureKey + "--- in texture atlas " + atlasID + " setting fallback image");
  // Reached for an unknown atlas too; without an atlas there is no fallback, and the result is
  // null if LogCrash returns.
  platform::TexturePtr fallback = atlas ? atlas->getTexture(FALLBACK_IMAGE) : nullptr;
  if (!fallback) Logger::LogCrash("missing fallback image! Atlas Id:" + atlasID + " / Imagepath: " + FALLBACK_IMAGE);
  return fallback;
}

platform::TexturePtr TextureProvider::getTexture(const std::string& atlasID, const std::string& textureKey) {
  return lookUp(atlasID, textureKey);
}

platform::ImagePtr TextureProvider::getImage(const std::string& atlasID, const std::string& textureKey) {
  const std::string key = textureKey + atlasID;
  auto it = _cache.find(key);
  // The fallback is cached as well, so a missing name is logged once through getImage() until the
  // cache is flushed, but on each getTexture() call.
  if (it == _cache.end()) it = _cache.emplace(key, lookUp(atlasID, textureKey)).first;
  auto image = std::make_shared<platform::Image>(it->second);
  image->setScale(_scale);
  return image;
}

platform::Rectangle TextureProvider::getTextureUVRegion(const std::string& atlasID, const std::string& textureKey) {
  platform::TexturePtr tex = lookUp(atlasID, textureKey);
  platform::Rectangle r = tex->region();
  const auto& root = *tex->root();
  // Multiplying by the scale turns the region into root pixels: with scale 2 and a root 1024
  // pixels wide, x 128 gives 128 * 2 / 1024 = 0.25, and width 64 gives 0.125.
  r.x = r.x * _scale / static_cast<float>(root.pixelWidth());
  r.width = r.width * _scale / static_cast<float>(root.pixelWidth());
  r.y = r.y * _scale / static_cast<float>(root.pixelHeight());
  r.height = r.height * _scale / static_cast<float>(root.pixelHeight());
  return r;
}

void TextureProvider::flushTextureCash() { _cache.clear(); }
