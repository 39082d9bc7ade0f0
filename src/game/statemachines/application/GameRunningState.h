#pragma once
#include <memory>

#include "core/statemachine/State.h"

class GameStateMachine;

// Current while the game is played: owns the game machine.
class GameRunningState : public State {
 public:
  static constexpr const char* RELOGIN = "game_relogin";

  GameRunningState();
  ~GameRunningState() override;
  void enter(const std::any& data) override;
  void exit() override;
  GameStateMachine* gameStateMachine() const { return _machine.get(); }

 private:
  void reportPlayer();
  std::unique_ptr<GameStateMachine> _machine;
  bool _listening = false;
};
