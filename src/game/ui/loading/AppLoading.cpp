/*
 * Manages a single shared loading screen through static calls: create() shows it, setState() feeds
 * it and close() tears it down. After close(), create() builds a fresh one.
 */
#include "ui/loading/AppLoading.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "ui/TextfieldFactory.h"

void AppLoading::create() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) Logger::LogCrash("AppLoading.create before the layers exist");
  if (!_instance) _instance = std::make_shared<AppLoading>();
  layers->layerUI()->addChild(_instance);
}

void AppLoading::setState(const std::string& text, double percent) {
  // A late progress report after close() is only logged.
  if (!_instance) {
    Logger::Log("AppLoading.setState without a loading screen");
    return;
  }
  _instance->_status->setText(text);
  _instance->_bar->setPercent(percent);
}

void AppLoading::close() {
  if (!_instance) return;
  // Emptying the static pointer first makes Instance() return null during the teardown, while the
  // local one keeps the screen alive.
  std::shared_ptr<AppLoading> screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

AppLoading::AppLoading() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  _bar = std::make_shared<ProgressBar>(true, 0.8 * W, 0.1 * H);
  // The bar ends at 0.9 of the height: with H 1000 and a bar 100 high, y is 800 and the status
  // line starts at 700.
  _bar->setPosition(static_cast<float>((W - _bar->widgetWidth()) / 2),
                    static_cast<float>(H - 0.1 * H - _bar->widgetHeight()));
  addChild(_bar);
  _status = TextfieldFactory::getNormalTexfield(0.8 * W, 0.1 * H);
  _status->setPosition(static_cast<float>(_bar->x() + (_bar->widgetWidth() - 0.8 * W) / 2),
                       static_cast<float>(_bar->y() - 0.1 * H));
  addChild(_status);
}

void AppLoading::dispose() {
  if (_bar) _bar->dispose();
  KPanel::dispose();
}
