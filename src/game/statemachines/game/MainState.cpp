/*
 * Runs the main menu, with the player's own track replaying behind it. The backdrop takes the
 * track from the game context as it is on entry, while a copy requested from the server replaces
 * the one stored there for later use. Two listeners on the global bus are registered under this
 * state, and exit() removes them along with the menu, the side panel and the replay.
 */
#include "statemachines/game/MainState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "firebase/FirebaseContext.h"
#include "gameservice/GameServiceContext.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/hud/PlayerResourcesView.h"
#include "ui/stateui/MainMenuUI.h"
#include "ui/stateui/SidePanelUI.h"
#include "ui/stateui/StateHud.h"

namespace {
// Gives a pointer the HUD keeps owning, or null when there is no HUD or it has no resources view;
// callers have to check it.
PlayerInfoView* playerBox() {
  PlayerHUD* hud = PlayerHUD::Instance();
  return hud && hud->resources() ? hud->resources()->playerInfo().get() : nullptr;
}
}  // namespace

void MainState::enter(const std::any& data) {
  GameStateBase::enter(data);
  StateHud::toggleBackButton(false);
  MainMenuUI::create();
  SidePanelUI::create();

  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (player && ctx && player->trackId()) {
    auto it = ctx->trackModels().find(*player->trackId());
    // A track not yet in the map means no backdrop on this visit; the load further down can fill
    // the map for the next one.
    if (it != ctx->trackModels().end())
      _replay.start(it->second, 0.5 * LayerContext::WINDOW_WIDTH, 0.65 * LayerContext::WINDOW_HEIGHT, 0.4,
                    0.5 * LayerContext::WINDOW_WIDTH);
  }

  auto& bus = GlobalEventDispatcher::Instance();
  // Raised again whenever the player model changes, and once directly below for the state found on
  // entry.
  bus.addEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this, [](platform::Event&) { raise("tutorial.mainmenu"); });
  raise("tutorial.mainmenu");

  if (player && player->trackId())
    if (ServerAPI* api = ServerAPI::Instance())
      api->loadTrackModel(
          *player->trackId(), GHOST_COUNT,
          [](const nlohmann::json& reply) {
            // The callback captures nothing of this state, so it may run after exit(): it only
            // updates the shared map.
            auto track = std::make_shared<TrackModel>(&reply);
            GameContext* c = GameContext::Instance();
            // A reply that yields no uid is dropped, as there is no key to store it under.
            if (c && !track->uid().empty()) c->trackModels()[track->uid()] = track;
          },
          true);

  // Three cars do nothing, four or more unlock. The check runs on each entry, so the call is
  // repeated on later visits.
  if (player && static_cast<int>(player->carDBIds().size()) >= FULL_HOUSE_CARS)
    if (GameServiceContext* gs = GameServiceContext::Instance()) gs->unlockFullHouse();

  if (PlayerInfoView* box = playerBox()) {
    // Blinks from level 2 on until the name has been changed. The else branch also ends a blink
    // that no longer applies.
    if (player && player->level() > 1 && !player->namechanged()) box->enableBlinkAnimation();
    else box->disableBlinkAnimation();
  }

  bus.addEventListener(GameEventNames::FCM_MESSAGE, this, [](platform::Event&) {
    if (FirebaseContext* f = FirebaseContext::Instance()) f->showNextMessage();
  });
  // A message may have arrived before the listener was added, so one is asked for right away.
  if (FirebaseContext* f = FirebaseContext::Instance()) f->showNextMessage();
}

void MainState::exit() {
  GameStateBase::exit();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(GameEventNames::FCM_MESSAGE, this);
  // Left registered, the listener would go on raising the menu's tutorial event while other
  // screens are up.
  bus.removeEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this);
  // The box belongs to the HUD and not to this state, so closing the menu would not stop its
  // blinking.
  if (PlayerInfoView* box = playerBox()) box->disableBlinkAnimation();
  _replay.clear();
  MainMenuUI::close();
  SidePanelUI::close();
}
