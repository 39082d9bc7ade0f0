/*
 * Runs the single screen for the player's own track, combining a leaderboard with a status panel
 * and turning the panel's buttons into actions. Editing and testing leave by state switch
 * requests, while collecting asks the server and, on the reply, replaces the player model, empties
 * the bank and rebuilds the panel. create() and close() attach and detach the screen and its
 * update cycle. A track extension reported by the global dispatcher requests a state switch as
 * well.
 */
#include "ui/stateui/ViewMyTrackUI.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/edittrack/EditTrackTransitions.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/leaderboard/TrackLBView.h"
#include "ui/popup/GamePopups.h"
#include "ui/stateui/TrackStatusView.h"

namespace {
void request(const char* event, std::any data = {}) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(event, std::move(data));
}
}  // namespace

void ViewMyTrackUI::create() {
  if (!LayerContext::Instance()) return;
  // A repeated call reuses the open screen, and the check below keeps it from being registered for
  // updates twice.
  if (!_instance) _instance = std::make_shared<ViewMyTrackUI>();
  LayerContext::Instance()->layerUI()->addChild(_instance);
  if (ApplicationContext* app = ApplicationContext::Instance())
    if (!app->isRegistered(_instance.get())) app->registerForUpdateCycle(_instance.get());
}

void ViewMyTrackUI::close() {
  if (!_instance) return;
  // The local pointer keeps the screen alive through its teardown, while instance() already
  // returns null.
  auto screen = std::move(_instance);
  _instance.reset();
  if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(screen.get());
  screen->removeFromParent();
  screen->dispose();
}

ViewMyTrackUI::ViewMyTrackUI()
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _track(ownTrackModel()) {
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  if (_track) {
    ApplicationContext* app = ApplicationContext::Instance();
    const auto player = app ? app->playerModel() : nullptr;
    _leaderboard = std::make_shared<TrackLBView>(LB_WIDTH * W, LB_HEIGHT * H, *_track,
                                                 player && player->id() ? *player->id() : std::string());
    addElement(_leaderboard, "left", "bottom");
  }
  buildStatus();
  // Registered under this, so both dispose() and the destructor remove it by the same key.
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::TRACK_EXTENDED, this,
                                                     [](platform::Event&) { request(GameTransitions::ON_MYTRAACK); });
}

ViewMyTrackUI::~ViewMyTrackUI() {
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::TRACK_EXTENDED, this);
}

void ViewMyTrackUI::buildStatus() {
  // Also called after a collect, when the old panel has to go first. A new panel is needed because
  // badge and blinking are set only in its constructor.
  if (_status) {
    _status->removeFromParent();
    _status->dispose();
  }
  _status = std::make_shared<TrackStatusView>(
      _track, [this] { collect(); }, [this] { testTrack(); }, [] { request(EditTrackTransitions::ON_INIT_EDIT_V2); });
  addElement(_status, "right", "bottom");
}

void ViewMyTrackUI::update(double timeDelta) {
  if (_status) _status->update(timeDelta);
}

Resources ViewMyTrackUI::collectedAmount(const Resources& before, const Resources& after, const Resources& clientBank) {
  Resources gain;
  // A drop counts as 0. B going from 100 to 350 pays 250; if neither currency rose, the client's
  // bank stands in for both.
  gain.currencyA = std::max(0.0, after.currencyA - before.currencyA);
  gain.currencyB = std::max(0.0, after.currencyB - before.currencyB);
  if (gain.currencyA <= 0 && gain.currencyB <= 0) {
    gain.currencyA = clientBank.currencyA;
    gain.currencyB = clientBank.currencyB;
  }
  return gain;
}

void ViewMyTrackUI::collect() {
  // Less than one whole unit in the bank sends no request.
  if (!_track || _track->getBank().currencyB < 1) return;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The reply may come after the screen is closed, so the callback must not keep it alive or rely
  // on it.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  api->collectTrackMoney([self](const nlohmann::json& reply) {
    auto screen = std::dynamic_pointer_cast<ViewMyTrackUI>(self.lock());
    ApplicationContext* app = ApplicationContext::Instance();
    // The old holdings and the bank are read before the new player model is set and the bank is
    // reset; read later, the popup's gain would be lost.
    const auto before = app && app->playerModel() ? app->playerModel()->resources() : Resources{};
    auto player = std::make_shared<PlayerModel>(&reply);
    auto track = ownTrackModel();
    const Resources bank = track ? track->getBank() : Resources{};
    if (GamePopups* popups = GamePopups::Instance())
      popups->showResourceRewardPopup(collectedAmount(before, player->resources(), bank));
    if (app) app->setPlayerModel(player);
    if (track) track->resetTrackBank();
    // The models are updated by now in any case; only the rebuild needs this very screen to be
    // still open.
    if (!screen || _instance != screen) return;
    screen->_track = ownTrackModel();
    screen->buildStatus();
  });
}

void ViewMyTrackUI::testTrack() {
  auto ticket = std::make_shared<TicketModel>();
  ticket->setTrack(ownTrackModel());
  // The test run carries an empty outcome.
  ticket->setOutcome(Resources{});
  request(GameTransitions::ON_PREVIEWTRACK, ticket);
}

void ViewMyTrackUI::dispose() {
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::TRACK_EXTENDED, this);
  KPanel::dispose();
  _status.reset();
  _leaderboard.reset();
}
