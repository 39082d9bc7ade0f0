/*
 * Turns elapsed time into lit lamps and count-down numbers. start resets the two counters, setTime
 * compares the whole seconds with the steps taken, and tick makes one step. From start on, _second
 * and _sPassedI add up to the lamp count; before it _second is 0 and setTime does nothing.
 */
#include "ui/racelight/RaceLightSignal.h"

#include <cmath>
#include <stdexcept>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

namespace {
// Sums of the fixed frame step fall a hair short of whole seconds.
constexpr double kEpsilon = 1e-9;
}  // namespace

RaceLightSignal::RaceLightSignal(int seconds, double scaleFac) : _maxSecond(seconds) {
  if (seconds > 5 || seconds < 1) throw std::invalid_argument("seconds must be 1-5");
  TextureProvider& tp = *TextureProvider::Instance();
  const float s = static_cast<float>(scaleFac);
  double lampW = 0, lampH = 0;
  for (int i = 0; i < seconds; ++i) {
    auto off = tp.getImage(AtlasID::RACING, "racelight_off");
    auto on = tp.getImage(AtlasID::RACING, "racelight_on");
    off->setScale(s);
    on->setScale(s);
    lampW = on->width();
    lampH = on->height();
    // Lamps stand 1.2 scaled widths apart: at width 10 they sit at 0, 12 and 24.
    off->setX(static_cast<float>(i * 1.2 * lampW));
    on->setX(off->x());
    on->setVisible(false);
    addChild(off);
    addChild(on);
    _off.push_back(off);
    _on.push_back(on);
  }
  _fixedWidth = 1.2 * lampW * seconds;
  _fixedHeight = lampH;
  _countDown = std::make_shared<CountDown>();
  _countDown->setX(static_cast<float>((_fixedWidth - _countDown->width()) / 2));
  // The count-down's own height above the row, so its lower edge meets the lamps' top.
  _countDown->setY(-_countDown->height());
  addChild(_countDown);
}

RaceLightSignal::~RaceLightSignal() = default;

void RaceLightSignal::start(double timePassed) {
  _second = _maxSecond;
  _sPassedI = 0;
  setTime(timePassed);
}

void RaceLightSignal::setTime(double seconds) {
  // Tick k (1..lamps) is due at k seconds; the start itself is the state's.
  const int due = static_cast<int>(std::floor(seconds + kEpsilon));
  // With three lamps resumed at 2.5 s two steps are due: start makes the first and the next
  // setTime the second.
  if (_sPassedI < due && _second > 0) tick();
}

void RaceLightSignal::tick() {
  --_second;
  ++_sPassedI;
  for (int i = 0; i < _maxSecond; ++i) _on[i]->setVisible(i < _sPassedI);
  // _second is already lowered, so the first tick of three shows 3 and the last shows 1.
  if (_countDown) _countDown->switchNumber(_second + 1);
}

void RaceLightSignal::dispose() {
  if (_countDown) _countDown->dispose();
  _countDown.reset();
  _off.clear();
  _on.clear();
  KPanel::dispose();
}
