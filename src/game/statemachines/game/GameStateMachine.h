/*
 * Holds the states of the game flow as plain members, so the transition table can point at them
 * for as long as the machine lives. The event names come in through the GameTransitions base,
 * which lets the table use them unqualified. Each state object is reused for all its visits.
 */
#pragma once
#include "core/statemachine/StateMachine.h"
#include "statemachines/game/EditTrackState.h"
#include "statemachines/game/GameRaceState.h"
#include "statemachines/game/GameTransitions.h"
#include "statemachines/game/GarageState.h"
#include "statemachines/game/GarageWithoutRaceState.h"
#include "statemachines/game/LoadTicketState.h"
#include "statemachines/game/MainState.h"
#include "statemachines/game/PlayerInfoState.h"
#include "statemachines/game/RacePreviewState.h"
#include "statemachines/game/ReplayState.h"
#include "statemachines/game/SettingsState.h"
#include "statemachines/game/TestCarState.h"
#include "statemachines/game/TutorialRaceState.h"
#include "statemachines/game/UpgradeCarState.h"
#include "statemachines/game/UpgradeMechanicState.h"

// The screen flow of the running game; starts on the main menu.
class GameStateMachine : public StateMachine, public GameTransitions {
 public:
  GameStateMachine() = default;
  void shutDown() override;
  int transitionCount() const { return _transitionCount; }
  const char* currentName() const;

  // These references point into the machine and must not be kept beyond its life.
  MainState& main() { return _main; }
  GameRaceState& race() { return _race; }
  EditTrackState& editTrack() { return _editTrack; }
  PlayerInfoState& playerInfo() { return _playerInfo; }
  ReplayState& replay() { return _replay; }

 protected:
  void configureStateMachine() override;

 private:
  // Registers one row and counts it. The states are passed as raw pointers, so they must live as
  // long as the table, as the members below do.
  void add(State* from, const char* event, State* to);

  // Built once with the machine, not per visit, so a state has to reset in exit() what it set in
  // enter().
  MainState _main;
  LoadTicketState _loadTicket;
  RacePreviewState _racePreview;
  GarageState _garage;
  GarageWithoutRaceState _garageWithoutRace;
  GameRaceState _race;
  SettingsState _settings;
  EditTrackState _editTrack;
  PlayerInfoState _playerInfo;
  UpgradeCarState _upgradeCar;
  UpgradeMechanicState _upgradeMechanic;
  TestCarState _testCar;
  TutorialRaceState _tutorialRace;
  ReplayState _replay;
  int _transitionCount = 0;
};
