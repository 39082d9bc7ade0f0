/*
 * Builds the screen on which a ticket's track is looked at before a car is chosen, with the
 * track's replay behind it. The constructor lays out the headline, the select-car button and,
 * where it applies, the skip button. Both buttons leave by asking the state machine for a switch,
 * to the garage with the same ticket or to the preview again with a new one.
 */
#include "ui/stateui/RacePreviewUI.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"

std::shared_ptr<RacePreviewUI> RacePreviewUI::create(std::shared_ptr<TicketModel> ticket) {
  // Screens need the layers; a machine without a display (tests) runs without them.
  if (!LayerContext::Instance()) return nullptr;
  // When a preview exists, the ticket passed in is not used and the screen keeps the one it was
  // built with.
  if (!_instance) _instance = std::make_shared<RacePreviewUI>(std::move(ticket));
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
  return _instance;
}

void RacePreviewUI::close() {
  if (!_instance) return;
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

RacePreviewUI::RacePreviewUI(std::shared_ptr<TicketModel> ticket)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _ticket(std::move(ticket)) {
  // Select car stands where the main menu's race button was.
  _tapGuard = std::make_unique<ScreenTapGuard>(*this);
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  // The ticket must not be null, whereas its track may be: the checks below then leave out the
  // skip button and treat the track as not the own one.
  const auto& track = _ticket->track();
  _replay.start(track, 0.5 * W, 0.5 * H, REPLAY_SCALE);

  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  const bool own = track && player && track->owner() && track->owner() == player->id();
  // At a window height of 540 the first term is 540 * 0.25 * 0.66 = 89.1; the padding is added,
  // and the sum is halved for an own track.
  double headH = H * 0.25 * 0.66 + LayerContext::LAYOUT_PADDING_X2;
  if (own) headH /= 2;
  const double headW = W / 2;
  const double top = (PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0) + LayerContext::LAYOUT_PADDING_X2;
  _headlineBg = BackgroundHelper::create9ScaleBackgroundPanel(headW, headH, BackgroundHelper::COLOR_BLACK);
  addElement(_headlineBg, "center", "top", 0, top);
  _headline = std::make_shared<TrackPreviewHeadline>(*_ticket, headW, headH, own);
  addElement(_headline, "center", "top", 0, top);

  _selectCar = std::make_shared<KButton>(
      UILoca::text("button.selectcar"), 0xFFFFFF,
      [this](KButton&) { StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_garage", _ticket); },
      TextureProvider::Instance()->getImage(AtlasID::UI, "startraceicon"), nullptr, 0.7);
  _selectCar->setId(SELECT_CAR_ID);
  addElement(_selectCar, "right", "bottom");

  const bool ownTrackId = track && player && player->trackId() && *player->trackId() == track->uid();
  if (track && !ownTrackId) {
    // A ticket without an outcome is priced as one with empty resources.
    const Resources cost = PurchaseHelper::getSkipCost(_ticket->outcome().value_or(Resources()));
    _skip = ButtonFactory::getPurchaseButton(cost, "button.skip", [this](KButton&) { skip(); });
    _skip->setId(SKIP_ID);
    addElementNextToElement(_skip, *_selectCar, "left", "center");
  }

  if (ApplicationContext::MARKETING_MODE) {
    for (platform::DisplayObject* o :
         {static_cast<platform::DisplayObject*>(_headline.get()),
          static_cast<platform::DisplayObject*>(_headlineBg.get()),
          static_cast<platform::DisplayObject*>(_selectCar.get()), static_cast<platform::DisplayObject*>(_skip.get())})
      if (o) o->setVisible(false);
  }
}

void RacePreviewUI::skip() {
  // The callback captures nothing of the screen, so it may run after the preview is gone. Without
  // a new ticket no switch is requested.
  PurchaseHelper::skipTrack(*_ticket, [](std::shared_ptr<TicketModel> next) {
    if (next) StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_preview_track", next);
  });
}

void RacePreviewUI::dispose() {
  // The guard was built on this panel and the replay lives outside it in the game layer, so both
  // are taken down explicitly, before the panel itself.
  _tapGuard.reset();
  _replay.clear();
  if (_headline) _headline->dispose();
  KPanel::dispose();
  _headline.reset();
  _headlineBg.reset();
  _selectCar.reset();
  _skip.reset();
}
