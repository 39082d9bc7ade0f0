#pragma once
#include <memory>
#include <vector>

class CarDefinition;
class SimpleItem;
class TicketModel;
struct RacingStateData;

#include "statemachines/game/GameStateBase.h"

class GarageState : public GameStateBase {
 public:
  GarageState() : GameStateBase("GarageState") {}
  void enter(const std::any& data) override;
  void exit() override;

  // Where the back button leads: the track owner's page for the ticket of a
  // boost race (the player's next ticket), else the ticket's preview.
  static bool backLeadsToOwner(const TicketModel& ticket);

 private:
  void back();
  void start(std::shared_ptr<CarDefinition> car, std::vector<SimpleItem> items);

  std::shared_ptr<TicketModel> _ticket;
  std::shared_ptr<RacingStateData> _handOver;
  std::shared_ptr<bool> _visit;
};
