/*
 * Wires the application's states into one graph and starts it at _appInit. Start-up runs in a line
 * from there to _gameRunning, and the log-in is the point to which a relogin, a server error or a
 * new loading of resources leads back.
 */
#include "statemachines/application/ApplicationStateMachine.h"

void ApplicationStateMachine::configureStateMachine() {
  addTransition(&_appInit, ON_APP_INIT_DONE, &_startGameServices);
  addTransition(&_startGameServices, ON_GAMESERVICE_INIT_DONE, &_loadResources);
  addTransition(&_loadResources, ON_RESSOURCE_LOADING_DONE, &_login);
  addTransition(&_login, ON_LOGIN_DONE, &_serverData);
  addTransition(&_serverData, ON_GET_SERVER_DATA_DONE, &_adInit);
  addTransition(&_adInit, ON_AD_INIT_DONE, &_warmUp);
  addTransition(&_warmUp, ON_WARMUP_DONE, &_gameRunning);
  addTransition(&_gameRunning, ON_RELOGIN, &_login);
  addTransition(&_login, ON_SERVER_ERROR, &_login);
  addTransition(&_serverData, ON_SERVER_ERROR, &_login);
  // Only the running game goes through _appError; an error in _login or _serverData leads straight
  // to the log-in.
  addTransition(&_gameRunning, ON_SERVER_ERROR, &_appError);
  addTransition(&_gameRunning, ON_RESSOURCE_LOADING_DONE, &_login);
  addTransition(&_appError, AFTER_SERVER_ERROR, &_login);
  startStateMachine(&_appInit);
}

// Finds the name by the state's address. A state added to the machine needs its own line here, or
// it shows as "none".
const char* ApplicationStateMachine::currentName() const {
  const State* s = currentState();
  if (s == &_appInit) return "AppInitState";
  if (s == &_startGameServices) return "StartGameServicesState";
  if (s == &_loadResources) return "LoadResourcesState";
  if (s == &_login) return "LoginState";
  if (s == &_serverData) return "ServerDataState";
  if (s == &_adInit) return "AdInitState";
  if (s == &_warmUp) return "WarmUpState";
  if (s == &_gameRunning) return "GameRunningState";
  if (s == &_appError) return "AppErrorState";
  return "none";
}
