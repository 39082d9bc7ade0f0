#pragma once
#include <memory>

#include "ui/KPanel.h"

// The blurred backdrop behind tutorial texts: fades in to the asked alpha.
// The caller adds it to a layer (the tutorial layer).
class BlurredBackbufferUI : public KPanel {
 public:
  static constexpr double FADE_SECONDS = 0.7;
  static constexpr double START_ALPHA = 0.01;

  // An existing backdrop is returned unchanged.
  static std::shared_ptr<BlurredBackbufferUI> create(double alpha);
  static void close();
  static BlurredBackbufferUI* instance() { return _instance.get(); }

  BlurredBackbufferUI();
  void dispose() override;

 private:
  static inline std::shared_ptr<BlurredBackbufferUI> _instance;
  bool _released = false;
};
