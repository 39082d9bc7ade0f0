#pragma once
#include <string>

#include "tutorial/TutorialStep.h"

// Raises a bus event without data; ends at once.
class GameEventTutorialStep : public TutorialStep {
 public:
  explicit GameEventTutorialStep(const nlohmann::json& step);
  bool execute(bool beforeSuccess) override;

 private:
  std::string _event;
};
