#include "ui/UIHooks.h"

#include <cmath>
#include <cstdio>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

std::string UILoca::text(const std::string& key, const std::map<std::string, std::string>& args) {
  if (getLocaWithArgs) return getLocaWithArgs(key, args);
  std::string out = key;
  for (const auto& [name, value] : args) {
    const std::string mark = "#" + name + "#";
    for (auto pos = out.find(mark); pos != std::string::npos; pos = out.find(mark, pos + value.size()))
      out.replace(pos, mark.size(), value);
  }
  return out;
}

std::string UILoca::number(double value, bool bigNumbers) {
  if (formatNumber) return formatNumber(value, bigNumbers);
  char buf[64];
  if (bigNumbers && std::fabs(value) >= 10000) {
    std::snprintf(buf, sizeof buf, "%gK", std::ceil(value / 100.0) / 10.0);
  } else {
    std::snprintf(buf, sizeof buf, "%g", value);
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
