/*
 * Declares the state that previews a ticket.
 */
#pragma once
#include <memory>

class TicketModel;

#include "statemachines/game/GameStateBase.h"

class RacePreviewState : public GameStateBase {
 public:
  RacePreviewState() : GameStateBase("RacePreviewState") {}
  /* Null outside a visit, since exit() resets it. */
  const std::shared_ptr<TicketModel>& ticket() const { return _ticket; }
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<TicketModel> _ticket;
};
