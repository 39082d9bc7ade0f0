/*
 * Turns a start-up step into text, remembers and logs it, and hands it to the installed shower or
 * else to the loading screen.
 */
#include "statemachines/application/StartupProgress.h"

#include "core/localisation/LocaProvider.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "textures/TextureProvider.h"
#include "ui/loading/AppLoading.h"

void StartupProgress::show(const std::string& key, double fill, const std::string& name) {
  std::string text = key;
  // Without a LocaProvider the key itself is shown.
  if (LocaProvider* loca = LocaProvider::Instance()) {
    text = name.empty() ? loca->getLocaWithArgs(key) : loca->getLocaWithArgs(key, LocaArgs{{"name", name}});
  }
  showText(text, fill);
}

void StartupProgress::showText(const std::string& text, double fill) {
  _lastText = text;
  _lastFill = fill;
  // Adding 0.5 before the cast rounds to the nearest percent: 0.95 becomes 95.5 and is logged as
  // 95%.
  Logger::Log("start-up: " + text + " (" + std::to_string(static_cast<int>(fill * 100 + 0.5)) + "%)");
  if (_shower) {
    _shower(text, fill);
  } else if (LayerContext::Instance() && TextureProvider::Instance()) {
    // Reached only without a shower and once both layers and textures exist; before that a step is
    // just remembered and logged.
    AppLoading::create();
    AppLoading::setState(text, fill);
  }
}

void StartupProgress::close() { AppLoading::close(); }
