#pragma once
#include <memory>

#include "core/statemachine/StateMachine.h"
#include "statemachines/race/FinishState.h"
#include "statemachines/race/IRaceMachine.h"
#include "statemachines/race/InitRaceState.h"
#include "statemachines/race/PauseState.h"
#include "statemachines/race/RPMGameState.h"
#include "statemachines/race/RPMPauseState.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceState.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/ResultsState.h"
#include "statemachines/race/ReviveState.h"
#include "statemachines/race/SharedIngameData.h"
#include "statemachines/race/TimeoutState.h"
#include "statemachines/race/WaitForPlayerState.h"

// One race on one track, from the set-up to the results. Make it with
// StateMachine::make<RaceStateMachine>(racingStateData, environment); it
// starts building in InitRace. Every way out asks the game for "gsm_main".
class RaceStateMachine : public StateMachine, public IRaceMachine {
 public:
  static constexpr const char* ON_INIT_DONE = RaceTransitions::ON_INIT_DONE;
  static constexpr const char* ON_PLAYER_READY = RaceTransitions::ON_PLAYER_READY;
  static constexpr const char* ON_RPM_FINISHED = RaceTransitions::ON_RPM_FINISHED;
  static constexpr const char* ON_PLAYER_NEEDS_REVIVE = RaceTransitions::ON_PLAYER_NEEDS_REVIVE;
  static constexpr const char* ON_PLAYER_RIVIVED = RaceTransitions::ON_PLAYER_RIVIVED;
  static constexpr const char* ON_RACE_FINISHED = RaceTransitions::ON_RACE_FINISHED;
  static constexpr const char* ON_RACE_RESULTS = RaceTransitions::ON_RACE_RESULTS;
  static constexpr const char* ON_TIMEOUT = RaceTransitions::ON_TIMEOUT;
  static constexpr const char* ON_PAUSE = RaceTransitions::ON_PAUSE;
  static constexpr const char* ON_RPM_PAUSE = RaceTransitions::ON_RPM_PAUSE;

  RaceStateMachine(std::shared_ptr<RacingStateData> racingStateData, RaceEnvironment environment);
  ~RaceStateMachine() override;

  // Leaves the current state, then drops the race's record and stops the world.
  void shutDown() override;

  // The input of the race that runs now (none outside a race, or before the
  // race has its input).
  static const IRaceInput* currentInput() { return _running ? _running->_env.input : nullptr; }

  SharedIngameData& sharedIngameData() override { return _shared; }
  RaceEnvironment& environment() override { return _env; }

  State* initRace() { return &_initRace; }
  State* waitForPlayer() { return &_waitForPlayer; }
  RPMGameState* rpmGame() { return &_rpmGame; }
  RaceState* race() { return &_race; }
  State* pause() { return &_pause; }
  State* rpmPause() { return &_rpmPause; }
  State* revive() { return &_revive; }
  State* timeout() { return &_timeout; }
  FinishState* finish() { return &_finish; }
  State* results() { return &_results; }

 protected:
  void configureStateMachine() override;

 private:
  static inline RaceStateMachine* _running = nullptr;
  RaceEnvironment _env;
  SharedIngameData _shared;
  InitRaceState _initRace{*this};
  WaitForPlayerState _waitForPlayer{*this};
  RPMGameState _rpmGame{*this};
  RaceState _race{*this};
  PauseState _pause{*this};
  RPMPauseState _rpmPause{*this};
  ReviveState _revive{*this};
  TimeoutState _timeout{*this};
  FinishState _finish{*this};
  ResultsState _results{*this};
  bool _shutDown = false;
};
