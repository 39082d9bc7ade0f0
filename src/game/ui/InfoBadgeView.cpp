/*
 * Shows a badge that beats in pairs for as long as it is visible. Each pulse shrinks the badge
 * from double to normal size, then schedules the next one after a short or a long pause. The
 * update message makes the badge visible and restarts the beat.
 */
#include "ui/InfoBadgeView.h"

#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BadgeInfoHandler.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

InfoBadgeView::InfoBadgeView() {
  _badge = TextureProvider::Instance()->getImage(AtlasID::UI, "infobadge");
  ScaleHelper::setPivotToCenter(*_badge);
  _smallScale = _badge->scaleX();
  _largeScale = 2 * _smallScale;
  addChild(_badge);
  setTouchable(false);
  // Information that arrived before this view existed shows at once; later news comes through the
  // bus.
  setVisible(BadgeInfoHandler::Instance().hasInfo(BadgeInfoHandler::CHALLENGE_UPDATE));
  UIBus::on(BadgeInfoHandler::CHALLENGE_UPDATE, this, [this] {
    setVisible(true);
    pulse();
  });
}

InfoBadgeView::~InfoBadgeView() {
  UIBus::off(BadgeInfoHandler::CHALLENGE_UPDATE, this);
  platform::TweenManager::instance().removeAll(_badge.get());
}

void InfoBadgeView::init() {
  setPosition(static_cast<float>(UILayout::LAYOUT_PADDING), static_cast<float>(UILayout::LAYOUT_PADDING));
  pulse();
}

void InfoBadgeView::pulse() {
  if (!visible() || isDisposed()) return;
  auto& tm = platform::TweenManager::instance();
  // Clears the running beat first, so init() and a message cannot start two chains side by side.
  tm.removeAll(_badge.get());
  _badge->setScale(_largeScale);
  platform::Tween tween(_badge.get(), 0.3);
  tween.animate(tween_props::scaleX(_badge.get(), _smallScale)).animate(tween_props::scaleY(_badge.get(), _smallScale));
  tween.onComplete = [this] {
    // The counter starts at 1, so the pauses run 0.3, 1.0, 0.3 and so on: two beats close
    // together, then a rest.
    const double pause = _counter % 2 == 1 ? 0.3 : 1.0;
    ++_counter;
    platform::TweenManager::instance().delayedCall(
        pause, [this] { pulse(); }, _badge.get());
  };
  tm.add(std::move(tween));
}

void InfoBadgeView::dispose() {
  if (isDisposed()) return;
  platform::TweenManager::instance().removeAll(_badge.get());
  UIBus::off(BadgeInfoHandler::CHALLENGE_UPDATE, this);
  Sprite::dispose();
}
