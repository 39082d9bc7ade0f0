#include "textures/TextureProvider.h"

#include "core/logging/Logger.h"
#include "platform/display/AssetLoader.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"
#include "platform/files/Files.h"
#include "platform/time/Timer.h"
#include "textures/AtlasID.h"

void TextureProvider::init(std::function<void()> readyCB, float contentScaleFactor, const std::string& folder) {
  if (_instance) return;
  _instance.reset(new TextureProvider(contentScaleFactor));
  _instance->load(folder.empty() ? platform::Files::inApplicationFolder("img").string() : folder);
  _instance->_pendingReady = platform::delayedCall(1, [readyCB = std::move(readyCB)] {
    if (!_instance) return;
    _instance->_pendingReady = 0;
    _instance->_ready = true;
    if (readyCB) readyCB();
  });
}

void TextureProvider::destroyForTests() { _instance.reset(); }

TextureProvider::TextureProvider(float scale) : _scale(scale) {}

TextureProvider::~TextureProvider() {
  if (_pendingReady) platform::cancelDelayedCall(_pendingReady);
  platform::TextField::unregisterBitmapFont(FONT);
  platform::TextField::unregisterBitmapFont(FONT_BLACK);
}

void TextureProvider::load(const std::string& folder) {
  _loader = std::make_unique<platform::AssetLoader>(_scale, true);
  _loader->enqueueFolder(folder);
  _loader->loadQueue();
  for (const char* id : AtlasID::ALL) {
    if (auto a = _loader->getAtlas(id)) {
      _atlases[id] = a;
    } else {
      Logger::LogError(std::string("texture atlas ") + id + " is missing in " + folder);
    }
  }
  registerFonts();
}

void TextureProvider::registerFonts() {
  const std::string xml = _loader->getText(FONT_DESCRIPTOR);
  auto racing = atlas(AtlasID::RACING);
  if (xml.empty() || !racing) {
    Logger::LogError("font descriptor or its atlas missing: texts cannot be drawn");
    return;
  }
  for (auto [texture, name] : {std::pair{"vantgarde_0", FONT}, std::pair{"vantgarde_1", FONT_BLACK}}) {
    platform::TexturePtr t = racing->getTexture(texture);
    if (!t) {
      Logger::LogError(std::string("font texture ") + texture + " missing");
      continue;
    }
    platform::TextField::registerBitmapFont(std::make_shared<platform::BitmapFont>(t, xml), name);
  }
}

platform::TextureAtlasPtr TextureProvider::atlas(const std::string& atlasID) const {
  auto it = _atlases.find(atlasID);
  return it == _atlases.end() ? nullptr : it->second;
}

platform::TexturePtr TextureProvider::lookUp(const std::string& atlasID, const std::string& textureKey) {
  platform::TextureAtlasPtr a = atlas(atlasID);
  if (a) {
    if (platform::TexturePtr t = a->getTexture(textureKey)) return t;
  }
  Logger::Log("no image for ---" + textureKey + "--- in texture atlas " + atlasID + " setting fallback image");
  platform::TexturePtr fallback = a ? a->getTexture(FALLBACK) : nullptr;
  if (!fallback) Logger::LogCrash("missing fallback image! Atlas Id:" + atlasID + " / Imagepath: " + FALLBACK);
  return fallback;
}

platform::TexturePtr TextureProvider::getTexture(const std::string& atlasID, const std::string& textureKey) {
  return lookUp(atlasID, textureKey);
}

std::shared_ptr<platform::Image> TextureProvider::getImage(const std::string& atlasID, const std::string& textureKey) {
  const std::string key = textureKey + atlasID;
  auto it = _cache.find(key);
  if (it == _cache.end()) it = _cache.emplace(key, lookUp(atlasID, textureKey)).first;
  auto image = std::make_shared<platform::Image>(it->second);
  image->setScale(_scale);
  return image;
}

platform::Rectangle TextureProvider::getTextureUVRegion(const std::string& atlasID, const std::string& textureKey) {
  return lookUp(atlasID, textureKey)->uvRect();
}

void TextureProvider::flushTextureCash() { _cache.clear(); }
