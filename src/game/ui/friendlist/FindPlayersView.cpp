/*
 * Runs a player search across two popups: the button opens a name prompt, the name goes to onName,
 * the server's reply fills a list popup, and a chosen row asks the state machine for that player's
 * details. The view may go while a popup or request is open, so the prompt's callback checks
 * _alive and the later ones capture nothing of the view.
 */
#include "ui/friendlist/FindPlayersView.h"

#include <vector>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/BasePlayerModel.h"
#include "model/PlayerModel.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/GameTransitions.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/popup/InputPopup.h"
#include "ui/popup/PlayerListPopup.h"

FindPlayersView::FindPlayersView() {
  TextureProvider* textures = TextureProvider::Instance();
  _button = std::make_shared<KButton>(
      "", 0, [this](KButton&) { onShowSearchNamePopup(); }, textures->getImage(AtlasID::UI, "magnifier"),
      textures->getImage(AtlasID::UI, "button_mini"));
  _button->setId(ID);
  addElementPX(_button, 0, 0);
  ApplicationContext* app = ApplicationContext::Instance();
  // A missing app or player counts as having no friends.
  if (!app || !app->playerModel() || app->playerModel()->friends().empty()) _button->enableBlinkAnimation();
}

FindPlayersView::~FindPlayersView() = default;

void FindPlayersView::onShowSearchNamePopup(const std::any&) {
  if (_button) _button->disableBlinkAnimation();
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  // A weak copy does not keep the token alive, so it expires with dispose or the view itself, and
  // the callback then leaves its bare this alone.
  std::weak_ptr<bool> alive = _alive;
  auto popup = std::make_shared<InputPopup>(
      UILoca::text("popup.searchforplayer"),
      [this, alive](const std::string& text) {
        if (!alive.expired()) onName(text);
      },
      "", MIN_CHARS, MAX_CHARS, false);
  // The counter asks for four characters; part of a name is searched all the same.
  popup->setMinimumIsHint(true);
  layers->showPopup(popup);
}

void FindPlayersView::onName(const std::string& name) {
  if (name.empty()) return;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The result popup does not need this view: it may be gone by the reply.
  api->searchPlayer(name, MAX_RESULTS, [](const nlohmann::json& reply) {
    std::vector<BasePlayerModel> players;
    // A reply that is no list still opens the popup, with nobody in it; in a list, entries that
    // are no objects are passed over.
    if (reply.is_array()) {
      for (const auto& record : reply) {
        if (record.is_object()) players.emplace_back(record);
      }
    } else {
      Logger::LogWarning("findplayer: the reply is no list; nobody found");
    }
    LayerContext* layers = LayerContext::Instance();
    if (!layers) return;
    layers->showPopup(std::make_shared<PlayerListPopup>(
        UILoca::text("popup.selectplayerfordetails"), players,
        [](KButton& row) {
          // The pointer form gives null for data of another type instead of throwing.
          const auto* id = std::any_cast<std::string>(&row.data());
          if (!id || id->empty()) return;
          StateMachineDispatcher::Instance().sendSwitchStateRequest(GameTransitions::ON_PLAYERINFO, *id);
        },
        0.66 * UILayout::WINDOW_WIDTH, 0.66 * UILayout::WINDOW_HEIGHT));
  });
}

void FindPlayersView::dispose() {
  _alive.reset();
  _button.reset();
  KPanel::dispose();
}
