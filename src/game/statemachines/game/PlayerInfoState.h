/*
 * Declares the state of a player's page, which keeps the player, the track and the replay until
 * exit().
 */
#pragma once
#include <memory>

#include "statemachines/game/GameStateBase.h"
#include "ui/stateui/ReplayBackdrop.h"

class PlayerModel;
class TrackModel;

class PlayerInfoState : public GameStateBase {
 public:
  static constexpr int GHOST_COUNT = 10;
  PlayerInfoState() : GameStateBase("PlayerInfoState") {}
  void enter(const std::any& data) override;
  void exit() override;
  const ReplayBackdrop& replay() const { return _replay; }

 private:
  void build();

  std::shared_ptr<PlayerModel> _player;
  std::shared_ptr<TrackModel> _track;
  ReplayBackdrop _replay;
  /* Replies hold this weakly, so resetting it in exit() is what cancels them. */
  std::shared_ptr<bool> _visit;
};
