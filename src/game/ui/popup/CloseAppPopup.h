#pragma once
#include <functional>

#include "ui/popup/KPopup.h"

// Asks whether to quit; OK (or a further back key) ends the application.
class CloseAppPopup : public KPopup {
 public:
  // Ends the process's frame loop; the entry installs it.
  static inline std::function<void()> exitApplication;

  CloseAppPopup();
  ~CloseAppPopup() override;
  void dispose() override;

 private:
  static void quit();
};
