/*
 * Makes and releases the application state machine, whose lifetime lies between start and stop.
 */
#include "MainRoot.h"

#include "core/logging/Logger.h"
#include "platform/display/Stage.h"
#include "statemachines/application/ApplicationStateMachine.h"

MainRoot::MainRoot() = default;
// Defined here because the header only declares ApplicationStateMachine, and unique_ptr needs the
// full type to delete it.
MainRoot::~MainRoot() = default;

void MainRoot::start() {
  _machine = StateMachine::make<ApplicationStateMachine>();
  if (platform::Stage* s = stage()) {
    Logger::Log("display driver: " + s->driverInfo());
    Logger::Log("content scale factor: " + std::to_string(s->contentScaleFactor()));
  }
  SetAndroidImmersive();
}

void MainRoot::stop() {
  if (!_machine) return;
  _machine->shutDown();
  _machine.reset();
}
