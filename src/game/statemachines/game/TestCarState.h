/*
 * Declares the state that sets up a test race.
 */
#pragma once
#include <memory>

#include "statemachines/game/GameStateBase.h"

class TicketModel;

class TestCarState : public GameStateBase {
 public:
  TestCarState() : GameStateBase("TestCarState") {}
  void enter(const std::any& data) override;
  void exit() override;

 private:
  std::shared_ptr<TicketModel> _ticket;
  /* Tells late callbacks whether the visit still lasts. */
  std::shared_ptr<bool> _visit;
};
