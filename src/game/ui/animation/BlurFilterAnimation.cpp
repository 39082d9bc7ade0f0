/*
 * Joins the update slot on start, raises both blur axes with the elapsed time, and leaves the slot
 * when the time is up. A start during a run swaps filter, time and callback without joining twice.
 */
#include "ui/animation/BlurFilterAnimation.h"

#include "ui/animation/UpdateSlot.h"

BlurFilterAnimation::~BlurFilterAnimation() { dispose(); }

void BlurFilterAnimation::start(std::shared_ptr<platform::BlurFilter> filter, double duration,
                                std::function<void()> onFinish) {
  _filter = std::move(filter);
  _filter->setBlurX(0);
  _filter->setBlurY(0);
  _filter->setResolution(0.2f);
  _onFinish = std::move(onFinish);
  _timeLeft = _total = duration;
  if (!_running) {
    _running = true;
    update_slot::join(this);
  }
}

void BlurFilterAnimation::update(double timeDelta) {
  _timeLeft -= timeDelta;
  if (_timeLeft <= 0) {
    _filter->setBlurX(static_cast<float>(MAX_BLUR));
    _filter->setBlurY(static_cast<float>(MAX_BLUR));
    update_slot::leave(this);
    _running = false;
    // The callback is copied, and the running state cleared before it, so that it may call start()
    // again.
    auto cb = _onFinish;
    if (cb) cb();
    return;
  }
  // With 3 of 4 s left the blur is 5 * (1 - 0.75) = 1.25.
  const float b = static_cast<float>(MAX_BLUR * (1 - _timeLeft / _total));
  _filter->setBlurX(b);
  _filter->setBlurY(b);
}

void BlurFilterAnimation::dispose() {
  if (_running) update_slot::leave(this);
  _running = false;
  _filter.reset();
  _onFinish = nullptr;
}
