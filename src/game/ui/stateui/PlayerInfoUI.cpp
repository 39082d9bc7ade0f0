/*
 * Builds a player's page, on which a boost race on that player's track can be bought. The
 * constructor decides from the own player's level, the cost and the track which buttons appear and
 * whether they can be pressed. A purchase runs through a chain of callbacks: invoice, hint popup,
 * ticket request, then the switch to the garage. The popup may outlast the page, so its callback
 * holds the page weakly and works on a copied track id.
 */
#include "ui/stateui/PlayerInfoUI.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"
#include "ui/friendlist/FriendStateButton.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/leaderboard/TrackLBView.h"
#include "ui/popup/BoostTrackHintPopup.h"

void PlayerInfoUI::create(std::shared_ptr<PlayerModel> player, std::shared_ptr<TrackModel> track) {
  // A second call while a page is open is ignored, even for another player; close has to come
  // first. The constructor dereferences the player without a check, so a null one is turned away
  // here, while a null track is allowed.
  if (_instance || !LayerContext::Instance() || !player) return;
  _instance = std::make_shared<PlayerInfoUI>(std::move(player), std::move(track));
  LayerContext::Instance()->layerUI()->addChild(_instance);
}

void PlayerInfoUI::close() {
  if (!_instance) return;
  // The static is emptied before the teardown, so instance() already returns null while the page
  // is being removed. The local keeps the page alive until dispose has returned.
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

PlayerInfoUI::PlayerInfoUI(std::shared_ptr<PlayerModel> player, std::shared_ptr<TrackModel> track)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT),
      _player(std::move(player)),
      _track(std::move(track)) {
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  GameContext* ctx = GameContext::Instance();
  const auto rules = ctx ? ctx->gameRules() : nullptr;
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& own = app ? app->playerModel() : nullptr;
  // Without rules the minimum is 0, so the level locks nobody out. With a minimum of 5, level 4
  // gets the lock button and level 5 the purchase button.
  const int minLevel = rules ? rules->minboostlevel() : 0;
  if (own && own->level() < minLevel) {
    _boost =
        std::make_shared<KButton>(UILoca::text("button.extendrequireslevel", {{"level", std::to_string(minLevel)}}),
                                  0xFFFFFF, nullptr, TextureProvider::Instance()->getImage(AtlasID::UI, "lock"));
    _boost->disable();
  } else {
    const Resources cost = rules ? rules->boostCost() : Resources();
    _boost = ButtonFactory::getPurchaseButton(cost, "button.buyboost", [this](KButton&) { buyBoost(); });
    _boost->setId(BOOST_ID);
    // Decided once, at construction: the page does not look again when the funds or the track
    // change.
    if (!PurchaseHelper::canAffordWithFillingUpWithPremium(cost) || !_track || !_track->isActive()) _boost->disable();
  }
  // The boost button stands above the friend button (bottom right).
  addElementWithDefaultPadding(_boost, "right", "bottom");
  _boost->setY(static_cast<float>(_boost->y() - _boost->height()));

  // Both ids must be known for this to be the own page. A player without an id gets no friend
  // button either, as that button needs the id.
  const bool ownPage = own && own->id() && _player->id() && *own->id() == *_player->id();
  if (!ownPage && _player->id()) {
    _friend = std::make_shared<FriendStateButton>(*_player->id(), _player->playername().value_or(""), 0xFFFFFF);
    addElementWithDefaultPadding(_friend, "right", "bottom");
    // Above the friend button, whichever of the two is taller.
    _boost->setY(static_cast<float>(_friend->y() - UILayout::LAYOUT_PADDING / 2 - _boost->height()));
  }

  const double hud = PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0;
  _name = std::make_shared<PlayerNameView>(W, 0.1 * H, *_player);
  addElement(_name, "right", "top", 0, hud);

  if (_track) {
    _leaderboard = std::make_shared<TrackLBView>(LB_WIDTH * W, LB_HEIGHT * H, *_track,
                                                 own && own->id() ? *own->id() : std::string());
    addElement(_leaderboard, "left", "bottom");
  }
}

void PlayerInfoUI::buyBoost() {
  GameContext* ctx = GameContext::Instance();
  const auto rules = ctx ? ctx->gameRules() : nullptr;
  if (!_track) return;
  const std::string trackId = _track->uid();
  std::weak_ptr<DisplayObject> self = weak_from_this();
  const std::string name = _player ? _player->playername().value_or("") : std::string();
  PurchaseHelper::checkForInvoice(rules ? rules->boostCost() : Resources(), [self, trackId, name] {
    LayerContext* layers = LayerContext::Instance();
    if (!layers) return;
    layers->showPopup(std::make_shared<BoostTrackHintPopup>(name, [self, trackId] {
      auto me = std::dynamic_pointer_cast<PlayerInfoUI>(self.lock());
      ServerAPI* api = ServerAPI::Instance();
      // The popup may be confirmed after the page was closed; dispose has then reset _boost, so
      // this check must come before its use.
      if (!me || me->isDisposed() || !api) return;
      me->_boost->disable();
      api->getTicketForTrack(trackId, [](const nlohmann::json& reply) {
        auto ticket = std::make_shared<TicketModel>(&reply);
        ApplicationContext* a = ApplicationContext::Instance();
        // Backing out of the garage then leads back to this page.
        if (a && a->playerModel()) a->playerModel()->setNextTicketId(ticket->id());
        StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_garage", ticket);
      });
    }));
  });
}

void PlayerInfoUI::dispose() {
  KPanel::dispose();
  _boost.reset();
  _friend.reset();
  _leaderboard.reset();
  _name.reset();
  _player.reset();
  _track.reset();
}
