#pragma once
#include "tutorial/TutorialStep.h"

// Sets the application's pause flag; ends at once. Only the JSON value true
// pauses, anything else (also absent) resumes.
class PauseGameTutorialStep : public TutorialStep {
 public:
  explicit PauseGameTutorialStep(const nlohmann::json& step);
  bool execute(bool beforeSuccess) override;
  bool pauses() const { return _pause; }

 private:
  bool _pause;
};
