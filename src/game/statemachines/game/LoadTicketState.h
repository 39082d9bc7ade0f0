/*
 * Declares the state that waits for a ticket.
 */
#pragma once
#include <memory>

#include "statemachines/game/GameStateBase.h"

class LoadTicketState : public GameStateBase {
 public:
  LoadTicketState() : GameStateBase("LoadTicketState") {}
  void enter(const std::any& data) override;
  void exit() override;

 private:
  /* Lives from enter() to exit(); callbacks hold it weakly. */
  std::shared_ptr<bool> _visit;
};
