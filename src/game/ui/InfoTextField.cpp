/*
 * Builds one centred line of text and can fade and scale it in. The tween reads and writes this
 * object through captured pointers, so dispose() removes it before the panel goes.
 */
#include "ui/InfoTextField.h"

#include "context/LayerContext.h"
#include "platform/tween/TweenManager.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"

InfoTextField::InfoTextField() : KPanel(0.9 * LayerContext::WINDOW_WIDTH, 0.1 * LayerContext::WINDOW_HEIGHT) {
  _tf = TextfieldFactory::getNormalTexfield(_fixedWidth, _fixedHeight);
  addElement(_tf, "center", "center");
  ScaleHelper::setPivotToCenter(*this);
  setTouchable(false);
  // The resting scale, kept as the goal of the show animation.
  _scale = scaleX();
}

void InfoTextField::playShowAnimation(double lifeTime) {
  lifetime = lifeTime;
  // Opacity climbs from 0.3 to 1 in 0.66 s, while the scale runs from its current value to the
  // resting one.
  setAlpha(0.3f);
  platform::Tween tw(this, 0.66);
  tw.animate(
      {[this] { return static_cast<double>(alpha()); }, [this](double v) { setAlpha(static_cast<float>(v)); }, 1});
  tw.animate({[this] { return static_cast<double>(scaleX()); }, [this](double v) { setScale(static_cast<float>(v)); },
              _scale});
  platform::TweenManager::instance().add(std::move(tw));
}

void InfoTextField::dispose() {
  platform::TweenManager::instance().removeTweens(this);
  KPanel::dispose();
}
