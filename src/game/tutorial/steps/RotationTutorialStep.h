#pragma once
#include <memory>
#include <string>

#include "tutorial/TutorialStep.h"

class MechanicSpeechView;
class RotationTryOut;

// The player turns a picture of their car with the race controls until both
// directions were tried. Outside a race (no race input) there is nothing to
// try: the step ends at once and hands failure on.
class RotationTutorialStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.75;
  explicit RotationTutorialStep(const nlohmann::json& step);
  ~RotationTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;
  RotationTryOut* tryOut() const { return _tryOut.get(); }

 protected:
  // Whether a race input exists to try the controls with.
  static bool canRun();
  virtual void onDone();
  void release();

 private:
  std::string _loca, _hAlign, _vAlign;
  std::shared_ptr<MechanicSpeechView> _bubble;
  std::shared_ptr<RotationTryOut> _tryOut;
};
