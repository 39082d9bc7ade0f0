/*
 * Waits for one event, then lays an additive copy of the car graphic over the body and joins the
 * update slot. Each update counts the time down and decides by chance whether the copy shows; at
 * zero stop discards it and leaves the slot. dispose goes through the same stop, so an interrupted
 * glow is cleaned up too.
 */
#include "view/car/CarSuperSpeedView.h"

#include <memory>
#include <random>

#include "core/GlobalEventDispatcher.h"
#include "factory/CarGraphicsFactory.h"
#include "ui/animation/UpdateSlot.h"
#include "view/car/CarBodyView.h"

CarSuperSpeedView::CarSuperSpeedView(std::shared_ptr<CarDefinition> def, std::function<double()> random)
    : _def(std::move(def)), _random(std::move(random)) {
  // A sequence of its own, so that drawing the sparks leaves the camera's
  // and everyone else's numbers alone.
  if (!_random)
    _random = [engine = std::make_shared<std::minstd_rand>(1)] {
      // The engine sits behind a shared pointer, so copies of the function continue one sequence,
      // which starts from the same seed for each view.
      return std::uniform_real_distribution<double>(0.0, 1.0)(*engine);
    };
  setTouchable(false);
  GlobalEventDispatcher::Instance().addEventListener("ks_rpmwon", this, [this](platform::Event&) { start(); });
  _listening = true;
}

CarSuperSpeedView::~CarSuperSpeedView() {
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener("ks_rpmwon", this);
  if (_registered) update_slot::leave(this);
}

void CarSuperSpeedView::start() {
  // The flag is never reset, so a view glows once and later events do nothing.
  if (_started || !_def) return;
  _started = true;
  _copy = CarGraphicsFactory::getCarGraphic(*_def);
  _copy->setBlendMode(platform::BlendMode::Add);
  addChild(_copy);
  _timeLeft = AFTERGLOW_SECONDS;
  update_slot::join(this);
  _registered = true;
}

bool CarSuperSpeedView::copyVisible() const { return _copy && _copy->visible(); }

void CarSuperSpeedView::update(double seconds) {
  if (!_copy) return;
  _timeLeft -= seconds;
  // Draws lie between 0 and 1: with over 1 s left the copy always shows, with 0.25 s left in about
  // a quarter of updates.
  _copy->setVisible(_random() < _timeLeft);
  if (_timeLeft <= 0) stop();
}

void CarSuperSpeedView::stop() {
  if (_copy) {
    _copy->removeFromParent();
    _copy->dispose();
    _copy.reset();
  }
  if (_registered) update_slot::leave(this);
  _registered = false;
}

void CarSuperSpeedView::dispose() {
  if (isDisposed()) return;
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener("ks_rpmwon", this);
  _listening = false;
  stop();
  platform::Sprite::dispose();
}
