/*
 * Shows a player's page over a replay of their track, for the player id passed to enter(). The own
 * player comes from local data at once; anyone else is fetched in two steps, first the player and
 * then the track. Both ways set the members first and then call build(), which reads them. Replies
 * that arrive after exit() are dropped by means of the visit token.
 */
#include "statemachines/game/PlayerInfoState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TrackLoader.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/PlayerInfoUI.h"
#include "ui/stateui/StateHud.h"

void PlayerInfoState::enter(const std::any& data) {
  GameStateBase::enter(data);
  _visit = std::make_shared<bool>(true);
  const auto* idPtr = std::any_cast<std::string>(&data);
  const std::string id = idPtr ? *idPtr : std::string();
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  ServerAPI* api = ServerAPI::Instance();
  if (id.empty() || !app || !ctx || !api) {
    Logger::LogError("PlayerInfoState: no player to show");
    // No switch is requested here; the page stays empty and the back button is the way out.
    backButtonTo(GameTransitions::ON_MAIN);
    return;
  }
  const auto& own = app->playerModel();
  if (own && own->id() && *own->id() == id) {
    _player = own;
    if (own->trackId()) {
      auto it = ctx->trackModels().find(*own->trackId());
      if (it != ctx->trackModels().end()) _track = it->second;
    }
    build();
    return;
  }
  std::weak_ptr<bool> visit = _visit;
  api->getPlayerModel(id, [this, visit](const nlohmann::json& reply) {
    // Comes before any use of this, so that a late reply does not touch the members of an ended or
    // newer visit.
    if (visit.expired()) return;
    auto player = std::make_shared<PlayerModel>(&reply);
    // Without a track id the second step has nothing to load, so the player goes back to the menu.
    if (!player->id() || !player->trackId()) {
      request(GameTransitions::ON_MAIN);
      return;
    }
    TrackLoader::loadTrack(*player->trackId(), GHOST_COUNT, [this, visit, player](std::shared_ptr<TrackModel> track) {
      // Checked a second time, as the state can be left between the two replies.
      if (visit.expired()) return;
      if (!track) {
        request(GameTransitions::ON_MAIN);
        return;
      }
      // Stored only when both parts have arrived, so the page is not built from half the data.
      _player = player;
      _track = track;
      build();
    });
  });
}

void PlayerInfoState::build() {
  // Placed left of the main menu's replay: in a window 1000 wide the first value is 400, there it
  // is 500.
  _replay.start(_track, 0.4 * LayerContext::WINDOW_WIDTH, 0.65 * LayerContext::WINDOW_HEIGHT, 0.4,
                0.5 * LayerContext::WINDOW_WIDTH);
  PlayerInfoUI::create(_player, _track);
  backButtonTo(GameTransitions::ON_MAIN);
}

void PlayerInfoState::exit() {
  GameStateBase::exit();
  _visit.reset();
  _player.reset();
  _track.reset();
  _replay.clear();
  PlayerInfoUI::close();
  StateHud::resetBackButton();
}
