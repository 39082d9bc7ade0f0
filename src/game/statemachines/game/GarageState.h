#pragma once
#include <memory>

class TicketModel;

#include "statemachines/game/GameStateBase.h"

class GarageState : public GameStateBase {
 public:
  GarageState() : GameStateBase("GarageState") {}
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<TicketModel> _ticket;
};
