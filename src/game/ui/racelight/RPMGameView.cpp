/*
 * Puts the engine's power and its head-start window on one scale, as fractions of the maximum
 * power, and draws both along the bar. The constructor fixes the window, and update moves the
 * needle and picks the hint. blink renews its own tween without end, so dispose has to break that
 * chain.
 */
#include "ui/racelight/RPMGameView.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "controller/car/AccelerationController.h"
#include "model/car/CarDefinition.h"
#include "model/car/EnginePartDefinition.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

namespace {
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

RPMGameView::RPMGameView(const AccelerationController& acc, const CarDefinition& def, std::function<double()> random)
    : _acc(&acc), _random(std::move(random)) {
  if (!_random) {
    // The generator is static, seeded once and shared by the views that bring no random source.
    _random = [] {
      static std::mt19937 rng{std::random_device{}()};
      return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    };
  }
  const double maxPower = acc.maxPower();
  const auto& engine = def.engine();
  if (maxPower != 0 && engine) {
    // With maximum power 200 and head starts 80 and 120 the window is 0.4 to 0.6. Without an
    // engine or with zero power the defaults 0 and 1 remain, making the whole bar the window.
    _start = std::fabs(finiteOr(engine->minHeadstart(), 0) / maxPower);
    _end = std::min(1.0, std::fabs(finiteOr(engine->maxHeadstart(), maxPower) / maxPower));
  }
  TextureProvider& tp = *TextureProvider::Instance();
  _meter = tp.getImage(AtlasID::RACING, "rpmbg");
  _window = tp.getImage(AtlasID::RACING, "rpmarea");
  _needle = tp.getImage(AtlasID::RACING, "rpmneedle");
  const double w = _meter->width(), h = _meter->height();
  _fixedWidth = w;
  _fixedHeight = h;
  // A bar 100 wide has 88 in use and a margin of 6 on either side.
  _effective = 0.88 * w;
  _offset = (w - _effective) / 2;
  addChild(_meter);
  // Only the end is capped at 1, so the start can lie beyond it; the width is then held at 0.
  _window->setWidth(static_cast<float>(std::max(0.0, _effective * (_end - _start))));
  _window->setX(static_cast<float>(_offset + _effective * _start));
  addChild(_window);
  _hint = TextfieldFactory::getNormalTexfield(w, h);
  _hint->setHAlign(platform::HAlign::Left);
  _hint->setX(static_cast<float>(_offset + UILayout::LAYOUT_PADDING));
  addChild(_hint);
  // The needle hangs from the middle of its top edge at the meter's top.
  _needle->setPivotX(_needle->width() / 2 / std::max(0.0001f, _needle->scaleX()));
  _needle->setX(static_cast<float>(_offset));
  addChild(_needle);
  blink();
  // The hint key is still empty, so this first call sets the hint text as well as the needle.
  update(0);
}

RPMGameView::~RPMGameView() { dispose(); }

void RPMGameView::blink() {
  if (_disposed || !_hint) return;
  _hint->setAlpha(1);
  platform::Tween t(_hint.get(), 0.2);
  t.animate(tween_props::alpha(_hint.get(), 0.6));
  // Each round snaps the alpha back to 1 and fades to 0.6 again.
  t.onComplete = [this] { blink(); };
  _blink = platform::TweenManager::instance().add(std::move(t));
}

void RPMGameView::update(double) {
  if (_disposed) return;
  const double maxPower = _acc->maxPower();
  // The sign of the power is ignored, and the fraction is not capped, so power above the maximum
  // carries the needle past the used width.
  const double p = maxPower != 0 ? std::fabs(_acc->power() / maxPower) : 0.0;
  _needle->setX(static_cast<float>(_offset + _effective * p));
  std::string key;
  // Both ends belong to the window: for 0.4 to 0.6, a fraction of 0.6 is perfect, 0.7 too much and
  // 0.3 too little.
  if (p >= _start && p <= _end) {
    key = "rpmgame.perfect";
    _window->setAlpha(1);
  } else {
    key = p > _end ? "rpmgame.toomuch" : "rpmgame.accellerate";
    // A fresh value from 0.6 up to 1 on each call makes the window flicker.
    _window->setAlpha(static_cast<float>(0.6 + 0.4 * _random()));
  }
  if (key != _hintKey) {
    _hintKey = key;
    _hint->setText(UILoca::text(key));
  }
}

void RPMGameView::dispose() {
  if (_disposed) return;
  // Set first, so that blink and update do nothing from here on.
  _disposed = true;
  platform::TweenManager::instance().removeTweens(_hint.get());
  if (_blink) platform::TweenManager::instance().remove(_blink);
  _blink = 0;
  KPanel::dispose();
}
