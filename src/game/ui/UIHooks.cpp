/*
 * Forwards the widgets' calls to the game's singletons. The sound, text, number and layout calls
 * look their singleton up each time and have a fallback when it is absent: silence, the key with
 * its marks filled in, a plain number, or a size of 0. The bus calls go straight to the global
 * dispatcher and drop the event object, so handlers take no argument.
 */
#include "ui/UIHooks.h"

#include <cmath>
#include <cstdio>

#include "core/GlobalEventDispatcher.h"
#include "core/localisation/LocaProvider.h"
#include "core/utils/MathHelper.h"
#include "sfx/SoundContext.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

void UIBus::send(const std::string& name) { GlobalEventDispatcher::Instance().dispatchEventWith(name); }

void UIBus::on(const std::string& name, const void* owner, Handler handler) {
  GlobalEventDispatcher::Instance().addEventListener(name, owner, [h = std::move(handler)](platform::Event&) { h(); });
}

void UIBus::off(const std::string& name, const void* owner) {
  GlobalEventDispatcher::Instance().removeEventListener(name, owner);
}

void UISound::playSound(const std::string& soundId) {
  if (play) return play(soundId);
  if (auto* sound = SoundContext::Instance()) sound->playSound(soundId);
}

std::string UILoca::text(const std::string& key, const std::map<std::string, std::string>& args) {
  if (auto* loca = LocaProvider::Instance()) {
    LocaArgs values;
    for (const auto& [name, value] : args) values.emplace(name, LocaValue(value));
    return loca->getLocaWithArgs(key, values);
  }
  std::string out = key;
  for (const auto& [name, value] : args) {
    const std::string mark = "#" + name + "#";
    // The search resumes behind the inserted value, so a value that contains its own mark is not
    // replaced again and the loop ends.
    for (auto pos = out.find(mark); pos != std::string::npos; pos = out.find(mark, pos + value.size()))
      out.replace(pos, mark.size(), value);
  }
  return out;
}

std::string UILoca::countText(const std::string& key, double count, const std::map<std::string, std::string>& args) {
  const std::string one = key + ".one";
  auto* loca = LocaProvider::Instance();
  // Without a provider, or without the ".one" key in it, a count of 1 also uses the plain key.
  return text(count == 1 && loca && loca->hasLocaKey(one) ? one : key, args);
}

std::string UILoca::number(double value, bool bigNumbers) {
  if (auto* loca = LocaProvider::Instance()) return loca->formatNumber(value, bigNumbers);
  char buf[64];
  const double v = bigNumbers ? MathHelper::roundUp(value, 0.1) : value;
  if (bigNumbers && v >= 10000) {
    std::snprintf(buf, sizeof buf, "%gK", MathHelper::roundUp(v / 1000, 0.1));
  } else {
    // %g keeps six significant digits, so 1234567 with bigNumbers off comes out as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
  }
  return buf;
}

double UILayout::getButtonWidth() {
  auto* tp = TextureProvider::Instance();
  return tp ? tp->getImage(AtlasID::RACING, "button")->width() : 0;
}

double UILayout::getButtonHeight() {
  auto* tp = TextureProvider::Instance();
  return tp ? tp->getImage(AtlasID::RACING, "button")->height() : 0;
}
