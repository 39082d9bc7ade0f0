/*
 * Shows a server error and locks the HUD until the state is left. When the entry data holds no
 * error record, it shows nothing and asks at once for the way back to the log-in.
 */
#include "statemachines/application/AppErrorState.h"

#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "serverapi/ServerError.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "ui/stateui/ServerErrorUI.h"
#include "ui/stateui/StateHud.h"

void AppErrorState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: AppErrorState");
  // The error may come plain or inside an optional; any_cast on a pointer gives null for another
  // type instead of throwing.
  const ServerError* error = std::any_cast<ServerError>(&data);
  if (error == nullptr) {
    if (const auto* opt = std::any_cast<std::optional<ServerError>>(&data); opt && *opt) error = &**opt;
  }
  if (error == nullptr) {
    // A transport failure: straight back to the log-in, which shows its own
    // "cannot reach the server" progress.
    StateMachineDispatcher::Instance().sendSwitchStateRequest(ApplicationTransitions::AFTER_SERVER_ERROR);
    return;
  }
  StateHud::toggleInteractable(false);
  ServerErrorUI::create(*error);
}

void AppErrorState::exit() {
  State::exit();
  StateHud::clearOverlay();
  StateHud::toggleInteractable(true);
  ServerErrorUI::close();
}
