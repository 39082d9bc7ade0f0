#pragma once
#include <memory>
#include <string>

#include "tutorial/TutorialStep.h"

class MechanicSpeechView;

// The mechanic says a text ("loca", #name# = the player's name) until the
// bubble is tapped.
class TextTutorialStep : public TutorialStep {
 public:
  static constexpr double BACKDROP_ALPHA = 0.75;
  explicit TextTutorialStep(const nlohmann::json& step);
  ~TextTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;

  // The text of a key with #name# filled in (when withName).
  static std::string text(const std::string& key, bool withName);

 private:
  void stopListening();
  std::string _loca, _hAlign, _vAlign;
  bool _listening = false;
  std::shared_ptr<MechanicSpeechView> _bubble;
};
