#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "tutorial/TutorialStep.h"

class MechanicSpeechView;

// Shows pictures of the "tutorial" atlas ("image", names split at commas,
// one a second) under the mechanic's bubble until the bubble is tapped.
class ImageTutorialStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.95;
  explicit ImageTutorialStep(const nlohmann::json& step);
  ~ImageTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;
  platform::MovieClip* clip() const { return _clip.get(); }

 private:
  void stopListening();
  void releaseClip();
  std::string _image, _loca, _hAlign, _vAlign;
  bool _listening = false;
  platform::MovieClipPtr _clip;
  std::shared_ptr<MechanicSpeechView> _bubble;
};
