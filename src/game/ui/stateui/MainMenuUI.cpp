/*
 * Builds the menu buttons from the player, level and track data as they are at that moment;
 * nothing is refreshed in place. A new player model closes the screen and creates another, which
 * reads everything afresh. The buttons only send requests to the state machine, which handles the
 * change of state.
 */
#include "ui/stateui/MainMenuUI.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "ui/UIHooks.h"

namespace {
void request(const char* event) { StateMachineDispatcher::Instance().sendSwitchStateRequest(event); }
}  // namespace

void MainMenuUI::create() {
  // Screens need the layers; a machine without a display (tests) runs without them.
  if (!LayerContext::Instance()) return;
  if (_instance) return;
  _instance = std::make_shared<MainMenuUI>();
  // Index 0 puts the menu beneath whatever else is already on the UI layer.
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChildAt(_instance, 0);
}

void MainMenuUI::close() {
  if (!_instance) return;
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

MainMenuUI::MainMenuUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  // Without a player the level counts as 0, so the race button neither blinks nor gets the track
  // button beside it.
  const int level = player ? player->level() : 0;

  _race = std::make_shared<KButton>(UILoca::text("button.race"), 0xFFFFFF, [](KButton&) { request("gsm_load_track"); });
  _race->setId(RACE_ID);
  addElement(_race, "right", "bottom");
  if (level == RACE_BLINK_LEVEL) _race->enableBlinkAnimation();

  if (level >= MY_TRACK_LEVEL) {
    _myTrack =
        std::make_shared<KButton>(UILoca::text("button.mytrack"), 0xFFFFFF, [](KButton&) { request("gsm_my_track"); });
    _myTrack->setId(MY_TRACK_ID);
    addElementNextToElement(_myTrack, *_race, "center", "top");
    GameContext* ctx = GameContext::Instance();
    std::shared_ptr<TrackModel> track;
    // The player may have no track id, or one whose model is not in the map; the button then stays
    // without marks.
    if (ctx && player && player->trackId()) {
      auto it = ctx->trackModels().find(*player->trackId());
      if (it != ctx->trackModels().end()) track = it->second;
    }
    if (track) {
      const double maxB = track->maxBank().currencyB;
      // An empty maximum gives ratio 0 instead of a division by zero. With a maximum of 200, a
      // bank of 180 gives 0.9 and a badge; 199 gives 0.995 and the blinking too.
      const double ratio = maxB > 0 ? track->getBank().currencyB / maxB : 0;
      if (ratio > BANK_BADGE_RATIO) _myTrack->showInfoBadge();
      const bool extendable = track->canExtendTrack(level) && track->canAffordExtendTrack(player->resources());
      if (ratio > BANK_BLINK_RATIO || extendable) _myTrack->enableBlinkAnimation();
    }
  }

  // Captures nothing on purpose: close may destroy the screen that registered this handler, so it
  // works through the static methods alone.
  GlobalEventDispatcher::Instance().addEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this, [](platform::Event&) {
    MainMenuUI::close();
    MainMenuUI::create();
  });
}

// Covers a screen destroyed without dispose; otherwise the dispatcher would keep its entry for
// this address.
MainMenuUI::~MainMenuUI() {
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this);
}

void MainMenuUI::dispose() {
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::PLAYER_MODEL_UPDATE, this);
  KPanel::dispose();
  _race.reset();
  _myTrack.reset();
}
