#pragma once
#include <functional>
#include <string>

#include "tutorial/TutorialStep.h"

// Waits for a bus event. After a step that failed it ends at once and hands
// the failure on. Unless "uitouchable" is set the UI takes no touches while
// it waits.
class WaitForEventTutorialStep : public TutorialStep {
 public:
  explicit WaitForEventTutorialStep(const nlohmann::json& step);
  ~WaitForEventTutorialStep() override;
  bool execute(bool beforeSuccess) override;
  void dispose() override;

  // How the step switches the UI's touches (the display layers install it).
  static inline std::function<void(bool)> uiTouchable;

 private:
  void stopListening();
  std::string _event;
  bool _uiTouchable;
  bool _listening = false;
};
