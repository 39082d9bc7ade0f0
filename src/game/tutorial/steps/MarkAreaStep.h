#pragma once
#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "tutorial/TutorialStep.h"

class MechanicSpeechView;
namespace platform {
class DisplayObjectContainer;
}

// Lifts the panel with "areaid" onto the tutorial layer while the mechanic
// explains it; ends on the bubble's tap. A panel that is missing or not
// shown skips the step with failure.
class MarkAreaStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.6;
  explicit MarkAreaStep(const nlohmann::json& step);
  ~MarkAreaStep() override;
  bool execute(bool beforeSuccess) override;
  void finish() override;
  void dispose() override;

 private:
  void stopListening();
  std::string _areaId, _loca, _hAlign, _vAlign;
  std::weak_ptr<platform::DisplayObjectContainer> _parent;
  platform::Point _position{};
  bool _moved = false;
  bool _listening = false;
  std::shared_ptr<MechanicSpeechView> _bubble;
};
