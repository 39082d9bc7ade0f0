/*
 * Shows the time on a panel of its own and runs the warning at the end. The constructor leaves the
 * view hidden, so its owner has to call setVisible. The warning's corner pictures are children of
 * the UI layer, not of this view, which is why dispose takes them off itself.
 */
#include "ui/racehud/RaceClockView.h"

#include <cmath>

#include "context/LayerContext.h"
#include "helper/Helper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"

RaceClockView::RaceClockView(double timeLeft) {
  TextureProvider& tp = *TextureProvider::Instance();
  const double w = 0.2 * UILayout::WINDOW_WIDTH, h = 0.12 * UILayout::WINDOW_HEIGHT;
  _fixedWidth = w;
  _fixedHeight = h;
  // The panel turns about its centre when it pulses.
  _panel = std::make_shared<KPanel>(w, h);
  auto bg = tp.getImage(AtlasID::RACING, "clockpanel");
  bg->setWidth(static_cast<float>(w));
  bg->setHeight(static_cast<float>(h));
  _panel->addElement(bg, "left", "top");
  _label = std::make_shared<KLabeledIcon>(0.9 * w, 0.8 * h, tp.getImage(AtlasID::RACING, "clock"), "", 36);
  _panel->addElement(_label, "center", "center");
  _panel->setPivotX(static_cast<float>(w / 2));
  _panel->setPivotY(static_cast<float>(h / 2));
  // Shifting by the same half size makes up for the pivot, so the panel still covers 0..w by 0..h.
  _panel->setPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
  addChild(_panel);
  setTime(timeLeft);
  KPanel::setVisible(false);
}

RaceClockView::~RaceClockView() { dispose(); }

void RaceClockView::setTime(double timeLeft) {
  // The sign is dropped and fractions of a millisecond are cut, not rounded: 12.3456 s gives
  // 12345, and -0.5 s gives 500.
  const double ms = std::trunc(std::fabs(timeLeft) * 1000.0);
  std::string text = Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(ms);
  // Called with an unchanged text this costs no label update; after dispose the label is null and
  // the call does nothing.
  if (text == _text || !_label) return;
  _text = text;
  _label->setText(text);
}

std::string RaceClockView::shownText() const { return _text; }

void RaceClockView::setVisible(bool visible) { KPanel::setVisible(visible); }

void RaceClockView::startWarning(double durationSeconds) {
  // A stopped warning still counts: stopWarning keeps the object, so a second start does nothing
  // until dispose.
  if (_warning) return;
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  TextureProvider& tp = *TextureProvider::Instance();
  const float W = static_cast<float>(UILayout::WINDOW_WIDTH), H = static_cast<float>(UILayout::WINDOW_HEIGHT);
  // One corner picture per window corner, mirrored into place.
  const float sx[4] = {1, -1, 1, -1}, sy[4] = {1, 1, -1, -1};
  // The order is top left, top right, bottom left, bottom right. At i = 1 the picture sits at x =
  // W with x scale -1, so it reaches back into the window.
  const float px[4] = {0, W, 0, W}, py[4] = {0, 0, H, H};
  for (int i = 0; i < 4; ++i) {
    auto c = tp.getImage(AtlasID::RACING, "timeout");
    c->setScaleX(sx[i]);
    c->setScaleY(sy[i]);
    c->setPosition(px[i], py[i]);
    c->setAlpha(0);
    c->setTouchable(false);
    layers->layerUI()->addChildAt(c, 0);
    _corners.push_back(c);
  }
  _warning = std::make_unique<RunOutOfTimeAnimation>(_panel, _corners, durationSeconds);
}

void RaceClockView::stopWarning() {
  if (_warning) _warning->stop();
}

void RaceClockView::dispose() {
  // The animation was given the panel and the corners, so it is shut down before either is
  // released.
  if (_warning) _warning->dispose();
  _warning.reset();
  for (const auto& c : _corners) c->removeFromParent(true);
  _corners.clear();
  _label.reset();
  _panel.reset();
  KPanel::dispose();
}
