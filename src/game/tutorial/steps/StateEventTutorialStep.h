#pragma once
#include <string>

#include "tutorial/TutorialStep.h"

// Requests a state switch by name; ends at once.
class StateEventTutorialStep : public TutorialStep {
 public:
  explicit StateEventTutorialStep(const nlohmann::json& step);
  bool execute(bool beforeSuccess) override;

 private:
  std::string _event;
};
