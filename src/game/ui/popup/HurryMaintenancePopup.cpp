/*
 * Builds a popup with a pay button and an ad button, and keeps both its countdown text and the ad
 * button current. The constructor fixes the price, lays out the buttons, runs one update by hand
 * and then registers for the update cycle, which calls update from then on. Both buttons run their
 * callback first and close afterwards. _closed stops further updates and _registered makes sure
 * the popup is taken off the cycle once, by dispose or else by the destructor.
 */
#include "ui/popup/HurryMaintenancePopup.h"

#include <algorithm>
#include <cmath>

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "helper/Helper.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"

namespace {
// Time from now until a moment on the server clock. A moment already past gives zero, and so does
// 0, which stands in when there is no player.
std::string countdownTo(double serverSeconds) {
  double left = serverSeconds - Helper::getTimeInSeconds();
  if (!(left > 0)) left = 0;
  return Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(std::floor(left) * 1000);
}
}  // namespace

// Started minutes count in full: 61 seconds give ceil(1.02) = 2 minutes, 60 give 1. Zero or
// negative time costs nothing, and without game rules the price is an empty Resources.
Resources HurryMaintenancePopup::priceFor(double secondsLeft) {
  GameContext* ctx = GameContext::Instance();
  const Resources perMinute = ctx && ctx->gameRules() ? ctx->gameRules()->resourcesMaintenanceCost() : Resources();
  const double minutes = secondsLeft > 0 ? std::ceil(secondsLeft / 60) : 0;
  return perMinute.multiply(minutes);
}

HurryMaintenancePopup::HurryMaintenancePopup(std::shared_ptr<CarDefinition> carDef, std::function<void()> watchAdCB,
                                             std::function<void()> payCB)
    : MechanicPopup(UILoca::text("popup.hurrymain.title"), "", true),
      _car(std::move(carDef)),
      _watchAd(std::move(watchAdCB)),
      _payCB(std::move(payCB)) {
  _price = priceFor(_car ? _car->getMaintenanceTimeInSeconds() : 0);
  _pay = ButtonFactory::getPurchaseButton(_price, "button.skipmaintenanceshort", [this](KButton&) {
    auto cb = _payCB;
    if (cb) cb();
    close();
  });
  platform::DisplayObjectPtr adIcon;
  if (TextureProvider* textures = TextureProvider::Instance()) adIcon = textures->getImage(AtlasID::UI, "ad");
  _ad = std::make_shared<KButton>(
      UILoca::text("watchad.button"), 0xFFFFFF,
      [this](KButton&) {
        auto cb = _watchAd;
        if (cb) cb();
        close();
      },
      adIcon);
  // Each button is shifted by half its own width, one to the left and one to the right, so they
  // meet at the centre line.
  addElement(_pay, "center", "bottom", -_pay->width() / 2, 0);
  addElement(_ad, "center", "bottom", _ad->width() / 2, 0);
  update(0);
  // The first update may already have closed the popup because no time is left; then it is not put
  // on the cycle.
  if (!_closed) {
    if (ApplicationContext* app = ApplicationContext::Instance()) {
      app->registerForUpdateCycle(this);
      _registered = true;
    }
  }
  // Needed besides the call inside update, which returns before it when less than a second is
  // left.
  setAdButtonState();
}

HurryMaintenancePopup::~HurryMaintenancePopup() {
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
}

void HurryMaintenancePopup::update(double) {
  if (_closed) return;
  const double left = _car ? _car->getMaintenanceTimeInSeconds() : 0;
  // Written as a negation so that a NaN also ends the countdown. _closed is set before close, so a
  // further update does nothing.
  if (!(left >= 1)) {
    _closed = true;
    close();
    return;
  }
  _description->setText(
      UILoca::text("popup.hurrymain.desc",
                   {{"time", Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(std::floor(left) * 1000)}}));
  // The label is put back on each update because setAdButtonState may have replaced it with a
  // countdown; once views are available again the normal text returns.
  _ad->setText(UILoca::text("watchad.button"));
  setAdButtonState();
}

// No video to show: disabled, label unchanged. Video and views left: enabled. Video but no views
// left: disabled, with the time until the next refresh of the views as its label.
void HurryMaintenancePopup::setAdButtonState() {
  if (!_ad) return;
  AdContext* ads = AdContext::Instance();
  if (!ads || !ads->adManager().canShowVideo()) {
    _ad->disable();
  } else if (ads->adManager().hasAdViewsLeft(AdContext::AD_CONTEXT_MAINTENANCE)) {
    _ad->enable();
  } else {
    _ad->disable();
    const auto& player = ApplicationContext::Instance() ? ApplicationContext::Instance()->playerModel() : nullptr;
    _ad->setText(countdownTo(player ? player->nextAdViewRefresh() : 0));
  }
}

void HurryMaintenancePopup::dispose() {
  if (isDisposed()) return;
  _closed = true;
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
  // Cleared so that the destructor does not unregister a second time.
  _registered = false;
  for (auto* b : {_pay.get(), _ad.get()})
    if (b && !b->isDisposed()) b->dispose();
  MechanicPopup::dispose();
}
