#pragma once
#include "tutorial/steps/RotationTutorialStep.h"

// The rotation try-out with the rotation sense flipped exactly while it runs.
class InvertedRotationTutorialStep : public RotationTutorialStep {
 public:
  using RotationTutorialStep::RotationTutorialStep;
  ~InvertedRotationTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;

 protected:
  void onDone() override;

 private:
  void flipBack();
  bool _flipped = false;
};
