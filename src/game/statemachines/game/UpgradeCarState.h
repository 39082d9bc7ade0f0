/*
 * Holds the ticket handed over on entry until exit; ticket() is null outside that time or when
 * none was passed.
 */
#pragma once
#include <memory>

class TicketModel;

#include "statemachines/game/GameStateBase.h"

class UpgradeCarState : public GameStateBase {
 public:
  UpgradeCarState() : GameStateBase("UpgradeCarState") {}
  const std::shared_ptr<TicketModel>& ticket() const { return _ticket; }
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<TicketModel> _ticket;
};
