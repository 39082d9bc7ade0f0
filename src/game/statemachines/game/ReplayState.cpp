/*
 * Replays a track's ghosts and lets the player move the camera from car to car. enter() starts the
 * replay from the track in the data and puts a button on the UI layer; a press asks the running
 * replay to follow the next player. exit() clears the replay and takes the button away again.
 */
#include "statemachines/game/ReplayState.h"

#include "context/LayerContext.h"
#include "controller/RaceTrackReplayController.h"
#include "core/logging/Logger.h"
#include "model/TrackModel.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/UIHooks.h"
#include "ui/stateui/StateHud.h"

void ReplayState::enter(const std::any& data) {
  GameStateBase::enter(data);
  // Set before anything else, so there is a way out even when no track came with the data.
  backButtonTo(GameTransitions::ON_MAIN);
  const auto* track = std::any_cast<std::shared_ptr<TrackModel>>(&data);
  if (track && *track) {
    _replay.start(*track, ANCHOR_X * LayerContext::WINDOW_WIDTH, ANCHOR_Y * LayerContext::WINDOW_HEIGHT, CAM_SCALE);
  } else {
    Logger::LogError("ReplayState: entered without a track; nothing to replay");
  }
  LayerContext* layers = LayerContext::Instance();
  // Without layers no button is made, which is why exit() tests for one.
  if (!layers) return;
  _switchPlayer =
      std::make_shared<KButton>(UILoca::text("button.switchplayer"), 0xFFFFFF, [this](KButton&) { switchPlayer(); });
  // Centred at the bottom, raised by half its height.
  _switchPlayer->setPosition(static_cast<float>((LayerContext::WINDOW_WIDTH - _switchPlayer->width()) / 2),
                             static_cast<float>(LayerContext::WINDOW_HEIGHT - 1.5 * _switchPlayer->height()));
  layers->layerUI()->addChild(_switchPlayer);
}

void ReplayState::switchPlayer() {
  RaceTrackReplayController* replay = _replay.replay();
  // A track without ghost cars has nobody to switch to.
  if (!replay || replay->players().empty()) return;
  replay->followNextPlayer();
}

void ReplayState::exit() {
  GameStateBase::exit();
  _replay.clear();
  // Empties the whole game layer, not only what the replay put there.
  if (LayerContext* layers = LayerContext::Instance()) layers->layerGame()->removeChildren();
  if (_switchPlayer) {
    // Taken off its parent before it is disposed of, so the layer does not keep a disposed button.
    _switchPlayer->removeFromParent();
    _switchPlayer->dispose();
    _switchPlayer.reset();
  }
  StateHud::resetBackButton();
}
