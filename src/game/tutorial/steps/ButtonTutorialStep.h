#pragma once
#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "tutorial/TutorialStep.h"

class MechanicSpeechView;
namespace platform {
class DisplayObjectContainer;
}

// Lifts the button with "buttonid" onto the tutorial layer, blinking, until
// the player taps it; then puts it back and lets its action run. A button
// that is missing, not shown or disabled skips the step with failure.
class ButtonTutorialStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.6;
  explicit ButtonTutorialStep(const nlohmann::json& step);
  ~ButtonTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;
  const std::string& buttonId() const { return _buttonId; }

 private:
  void onPressed();
  void putBack();
  void stopListening();
  std::string _buttonId, _loca, _hAlign, _vAlign;
  std::weak_ptr<platform::DisplayObjectContainer> _parent;
  platform::Point _position{};
  bool _listening = false;
  bool _lifted = false;
  std::shared_ptr<MechanicSpeechView> _bubble;
};
