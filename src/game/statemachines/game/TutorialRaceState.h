#pragma once
#include <memory>
#include <vector>

#include "statemachines/game/GameStateBase.h"

class RaceTutorial;

class TutorialRaceState : public GameStateBase {
 public:
  TutorialRaceState() : GameStateBase("TutorialRaceState") {}
  void enter(const std::any& data) override;
  void exit() override;

  // The tutorial race to drive next: the first by "order" that the player
  // has not finished, or none.
  static std::shared_ptr<RaceTutorial> nextTutorial(std::vector<std::shared_ptr<RaceTutorial>> tutorials);

 private:
  std::shared_ptr<bool> _visit;
};
