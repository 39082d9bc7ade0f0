/*
 * Runs a number from one value to another on the update cycle. count() stores the range and joins
 * the cycle, update() shows the value for the time passed, and the last step leaves the cycle,
 * shows the exact target and starts the shake, which is handed the finish callback.
 */
#include "ui/CountUpLabel.h"

#include <cmath>

#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolProvider.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/UpdateSlot.h"

CountUpLabel::CountUpLabel(double width, double height, const std::string* headline, platform::DisplayObjectPtr icon,
                           double fontSize, std::string prefix)
    : KPanel(width, height), _icon(std::move(icon)), _prefix(std::move(prefix)) {
  double valueWidth = width;
  if (headline) {
    _headline = TextfieldFactory::getSuperBigHeadlineTexfield(0.4 * width, height);
    _headline->setText(*headline);
    _headline->setHAlign(platform::HAlign::Left);
    addElement(_headline, "left", "center");
    valueWidth = width - _headline->width();
  }
  _value = std::make_shared<KLabeledIcon>(valueWidth, height, _icon, "0", fontSize);
  addElement(_value, "right", "center");
}

CountUpLabel::~CountUpLabel() {
  if (_counting) update_slot::leave(this);
}

void CountUpLabel::setCounter(long long value) {
  _value->setText(_prefix + UILoca::number(static_cast<double>(value), true));
}

void CountUpLabel::count(long long from, long long to, double duration, std::function<void()> onFinish) {
  _from = from;
  _to = to;
  _timeLeft = _total = duration;
  _onFinish = std::move(onFinish);
  // A call during a running count replaces range, time and callback but must not join the cycle
  // twice.
  if (!_counting) {
    _counting = true;
    update_slot::join(this);
  }
}

void CountUpLabel::countTo(long long to, double duration, std::function<void()> onFinish) {
  // Starts from the last target, which setCounter() leaves unchanged; a new label starts from 0.
  count(_to, to, duration, std::move(onFinish));
}

void CountUpLabel::update(double timeDelta) {
  _timeLeft -= timeDelta;
  if (_timeLeft <= 0) {
    _counting = false;
    update_slot::leave(this);
    setCounter(_to);
    if (_shake) _shake->dispose();
    _shake = std::make_unique<ShakeAnimation>();
    _shake->start(this, SHAKE_TIME, 0.1 * height(), _onFinish);
    return;
  }
  // From 100 to 200 in 2 s, after 0.5 s the fraction is 1 - 1.5 / 2 = 0.25 and 125 shows. A zero
  // duration ends above, before this division.
  const double fraction = 1 - _timeLeft / _total;
  const double v = static_cast<double>(_from) + static_cast<double>(_to - _from) * fraction;
  setCounter(static_cast<long long>(std::trunc(v)));
}

void CountUpLabel::dispose() {
  if (isDisposed()) return;
  // A pooled icon leaves the display tree before it returns to its pool, so the panel's own
  // dispose no longer reaches it.
  if (auto* pooled = dynamic_cast<IPoolable*>(_icon.get())) {
    _icon->removeFromParent();
    ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
  }
  if (_counting) update_slot::leave(this);
  _counting = false;
  if (_shake) _shake->dispose();
  _onFinish = nullptr;
  KPanel::dispose();
}
