#pragma once
#include "core/statemachine/StateMachine.h"
#include "statemachines/application/AdInitState.h"
#include "statemachines/application/AppErrorState.h"
#include "statemachines/application/AppInitState.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/application/GameRunningState.h"
#include "statemachines/application/LoadResourcesState.h"
#include "statemachines/application/LoginState.h"
#include "statemachines/application/ServerDataState.h"
#include "statemachines/application/StartGameServicesState.h"
#include "statemachines/application/WarmUpState.h"

// The outermost machine: from the first frame through loading and log-in to
// the running game, and back to the log-in after a server failure.
class ApplicationStateMachine : public StateMachine, public ApplicationTransitions {
 public:
  ApplicationStateMachine() = default;

  AppInitState& appInit() { return _appInit; }
  StartGameServicesState& startGameServices() { return _startGameServices; }
  LoadResourcesState& loadResources() { return _loadResources; }
  LoginState& login() { return _login; }
  ServerDataState& serverData() { return _serverData; }
  AdInitState& adInit() { return _adInit; }
  WarmUpState& warmUp() { return _warmUp; }
  GameRunningState& gameRunning() { return _gameRunning; }
  AppErrorState& appError() { return _appError; }

  // The name of the current state, for logs and tests.
  const char* currentName() const;

 protected:
  void configureStateMachine() override;

 private:
  AppInitState _appInit;
  StartGameServicesState _startGameServices;
  LoadResourcesState _loadResources;
  LoginState _login;
  ServerDataState _serverData;
  AdInitState _adInit;
  WarmUpState _warmUp;
  GameRunningState _gameRunning;
  AppErrorState _appError;
};
