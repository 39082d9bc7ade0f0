/*
 * Shows a rewarded video offer whose state is polled on each update. The constructor builds the
 * headline, the reward bar, the ad picture and the countdown, and refresh then switches between
 * disabled, ready and counting down by asking the ad manager and the player model. A press starts
 * the video and does nothing else. The entry registers itself for updates with a plain pointer, so
 * dispose or the destructor has to take it out again before it goes away.
 */
#include "ui/overlay/shop/buttons/WatchAdEntry.h"

#include <cmath>

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "helper/Helper.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/hud/ResourceBar.h"

namespace {
// Falls back to the static layout size, so the entry can be built before the layers exist.
double buttonW() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonWidth() : UILayout::getButtonWidth();
}
double buttonH() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
}
}  // namespace

WatchAdEntry::WatchAdEntry(double width, double height)
    : ShopPanelButton(width, height, [](KButton&) {
        // Captures nothing of the entry, so the handler does not depend on its lifetime.
        if (AdContext* ads = AdContext::Instance()) ads->adManager().playVideo(AdContext::AD_CONTEXT_PREMIUM);
      }) {
  auto headline = TextfieldFactory::getBigHeadlineTexfield(width, 0.33 * height);
  headline->setText(UILoca::text("watchad.headline"));
  _container->addElementWithDefaultPadding(headline, "center", "top");

  GameContext* ctx = GameContext::Instance();
  // Without a game context or rules the bar is built from a default Resources value.
  const Resources reward = ctx && ctx->gameRules() ? ctx->gameRules()->adwatchoutcome() : Resources();
  _bar = std::make_shared<ResourceBar>(0.66 * width, buttonH(), reward, true);
  _container->addElementWithDefaultPadding(_bar, "center", "bottom");

  TextureProvider* textures = TextureProvider::Instance();
  if (textures) {
    _icon = textures->getImage(AtlasID::UI, "ad");
    ScaleHelper::setWidthAndHeightFromMaxValues(*_icon, width, 0.5 * height);
    _container->addElementNextToElement(_icon, *_bar, "center", "top");
    // Overrides the x that came from the placement beside the bar and centres the picture in the
    // entry: width 300 and picture width 100 give x = 100.
    _icon->setX(static_cast<float>((width - _icon->width()) / 2));
  }
  _timer = std::make_shared<KLabeledIcon>(buttonW(), buttonH(),
                                          textures ? textures->getImage(AtlasID::RACING, "clock") : nullptr, "");
  _container->addElement(_timer, "center", "center");
  // Sets the right state at once instead of waiting for the first update.
  refresh();
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    // Remembers that registration took place, so cleanup unregisters only what was registered.
    _registered = true;
  }
}

WatchAdEntry::~WatchAdEntry() {
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
}

void WatchAdEntry::update(double) { refresh(); }

void WatchAdEntry::refresh() {
  if (isDisposed()) return;
  AdContext* ads = AdContext::Instance();
  if (!ads || !ads->adManager().canShowVideo()) {
    disable();
    return;
  }
  if (ads->adManager().hasAdViewsLeft(AdContext::AD_CONTEXT_PREMIUM)) {
    enable();
    _timer->setVisible(false);
    if (_icon) _icon->setVisible(true);
    return;
  }
  disable();
  if (_icon) _icon->setVisible(false);
  _timer->setVisible(true);
  ApplicationContext* app = ApplicationContext::Instance();
  const double refreshAt = app && app->playerModel() ? app->playerModel()->nextAdViewRefresh() : 0;
  double left = refreshAt - Helper::getTimeInSeconds();
  // Written as a negated test so that NaN becomes 0 too, besides a refresh time that has passed or
  // is unknown.
  if (!(left > 0)) left = 0;
  // Drops the fraction before converting to milliseconds: 61.8 seconds left are shown as 61000 ms.
  _timer->setText(Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(std::floor(left) * 1000));
}

void WatchAdEntry::dispose() {
  if (isDisposed()) return;
  // Stops the updates before the parts are disposed; clearing the flag keeps the destructor from
  // unregistering a second time.
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
  _registered = false;
  if (_bar && !_bar->isDisposed()) _bar->dispose();
  ShopPanelButton::dispose();
}
