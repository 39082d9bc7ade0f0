/*
 * State of the race itself, which owns a nested state machine, the screens and the race data.
 */
#pragma once
#include <memory>

class GameRaceScreens;
class RaceStateMachine;
struct RacingStateData;

#include "statemachines/game/GameStateBase.h"

class GameRaceState : public GameStateBase {
 public:
  RaceStateMachine* raceStateMachine() const { return _raceMachine.get(); }
  GameRaceState();
  // Defined in the .cpp because the unique_ptr members hold types that are only forward-declared
  // here.
  ~GameRaceState() override;
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<RacingStateData> _racingStateData;
  std::unique_ptr<GameRaceScreens> _screens;  // made before the machine, gone after it
  std::unique_ptr<RaceStateMachine> _raceMachine;
};
