#pragma once
#include <memory>
#include <string>

#include "tutorial/TutorialStep.h"

class KButton;
class MechanicSpeechView;

// Asks with yes and no whether the player wants the inverted rotation sense
// and stores the answer in the player's settings.
class AskForRotationSettingsStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.75;
  static constexpr const char* YES_ID = "tutorial.rotation.yes";
  static constexpr const char* NO_ID = "tutorial.rotation.no";
  explicit AskForRotationSettingsStep(const nlohmann::json& step);
  ~AskForRotationSettingsStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;

 protected:
  void onDone();

 private:
  void choose(bool inverted);
  void release();
  std::string _loca, _hAlign, _vAlign;
  std::shared_ptr<MechanicSpeechView> _bubble;
  std::shared_ptr<KButton> _yes, _no;
};
