#pragma once
#include <functional>
#include <memory>

#include "ui/KPanel.h"

// The black cover over the whole window that the game fades into and out
// of around start-up. It sits on the particle layer and takes no touches.
// One at a time: a new fade drops the running one without calling it back.
class FullScreenUI : public KPanel {
 public:
  static constexpr double FADE_SECONDS = 1.3;

  // fadeToVisible true: from black to the game (alpha 1 → 0); false: into
  // black (0 → 1). The cover stays after the fade until close.
  static void createFade(bool fadeToVisible, std::function<void()> onFadeComplete = {});
  static void close();
  static FullScreenUI* instance() { return _instance.get(); }

  FullScreenUI();
  void dispose() override;

 private:
  void startFade(bool fadeToVisible);
  void onFadeEnded();

  static inline std::shared_ptr<FullScreenUI> _instance;
  std::function<void()> _onFadeComplete;
  platform::DisplayObjectPtr _cover;
  bool _released = false;
};
