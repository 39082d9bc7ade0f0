#pragma once
#include <memory>

class RaceStateMachine;
struct RacingStateData;

#include "statemachines/game/GameStateBase.h"

class GameRaceState : public GameStateBase {
 public:
  RaceStateMachine* raceStateMachine() const { return _raceMachine.get(); }
  GameRaceState();
  ~GameRaceState() override;
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<RacingStateData> _racingStateData;
  std::unique_ptr<RaceStateMachine> _raceMachine;
};
