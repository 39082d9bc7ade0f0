#pragma once
// The application machine inside the test process, against the development
// server on a free loopback port, assembled as the game executable assembles it.
#include <string>

#include "core/statemachine/StateMachineDispatcher.h"
#include "support/InProcessGame.h"

class AppMachine : public testsupport::InProcessGame {
 protected:
  AppMachine() : InProcessGame("appmachine") {}
  std::string at() const { return machine->currentName(); }
};

inline void request(const char* e, std::any data = {}) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(e, std::move(data));
}
