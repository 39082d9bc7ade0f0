/*
 * Places the lamp signal and the optional rev meter on the UI layer and feeds them time: the
 * signal gets the total elapsed seconds, the meter the frame step. setElapsed and hide cope with
 * either being absent.
 */
#include "ui/racelight/GameStartLights.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "ui/UIHooks.h"

GameStartLights::~GameStartLights() { hide(); }

void GameStartLights::show(int lamps, bool withMeter, const AccelerationController* acc, const CarDefinition* def) {
  // Clearing first means a repeated show replaces the old views instead of stacking new ones.
  hide();
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  const double w = UILayout::WINDOW_WIDTH, h = UILayout::WINDOW_HEIGHT;
  try {
    _signal = std::make_shared<RaceLightSignal>(lamps, SCALE_FACTOR);
  } catch (const std::exception& e) {
    // A lamp count outside 1..5 makes the signal's constructor throw; show then ends with neither
    // lights nor meter.
    Logger::LogError(std::string("start lights: ") + e.what());
    return;
  }
  _signal->setX(static_cast<float>((w - _signal->width()) / 2));
  _signal->setY(static_cast<float>((h - _signal->height()) * 0.35));
  layers->layerUI()->addChild(_signal);
  _signal->start(0);
  if (withMeter && acc && def) {
    // The meter keeps a pointer to the controller, so hide must come before the controller is
    // destroyed.
    _meter = std::make_shared<RPMGameView>(*acc, *def);
    _meter->setX(static_cast<float>((w - _meter->width()) / 2));
    _meter->setY(static_cast<float>((h - _meter->height()) / 2));
    layers->layerUI()->addChild(_meter);
  }
}

void GameStartLights::setElapsed(double seconds, double dt) {
  if (_signal) _signal->setTime(seconds);
  if (_meter) _meter->update(dt);
}

void GameStartLights::hide() {
  if (_signal) _signal->removeFromParent(true);
  _signal.reset();
  if (_meter) _meter->removeFromParent(true);
  _meter.reset();
}
