#pragma once
#include <memory>

#include "model/RacingStateData.h"

class CarModel;
class ControllerCollection;
class ICarView;
class IRaceCinema;
class TireStateMachine;
class TrackModel;

// The per-race record the race states and the controllers share.
struct SharedIngameData {
  SharedIngameData();
  ~SharedIngameData();
  SharedIngameData(const SharedIngameData&) = delete;
  SharedIngameData& operator=(const SharedIngameData&) = delete;

  bool finished = false;
  bool fightDrone = false;
  double timePassed = 0.0;  // s spent in the start-lights phase
  std::unique_ptr<CarModel> carModel;
  std::unique_ptr<ICarView> carView;
  std::unique_ptr<IRaceCinema> raceTrackCinema;
  std::shared_ptr<RacingStateData> racingStateData;
  std::unique_ptr<ControllerCollection> controllerCollection;
  std::unique_ptr<TireStateMachine> tireStateMachine;

  TrackModel* raceTrackModel() const;
  std::string ticketId() const { return racingStateData ? racingStateData->ticketId() : std::string(); }

  // Shuts the tire machine down, then drops car, racing data, controllers
  // and cinema in that order.
  void dispose();
};
