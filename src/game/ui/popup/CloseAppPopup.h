#pragma once
#include <functional>

#include "ui/KTextField.h"
#include "ui/popup/KPopup.h"

// The quit question of the back key. Its OK ends the application; while it
// exists a further back key press ends it too. Its close button closes it
// and gives the back key back.
class CloseAppPopup : public KPopup {
 public:
  static constexpr double WIDTH = 0.5;    // of the window width
  static constexpr double HEIGHT = 0.33;  // of the window height
  // Button ids (a tap is announced on the bus under them).
  static constexpr const char* OK_BUTTON_ID = "closeapp.ok";
  static constexpr const char* CLOSE_BUTTON_ID = "closeapp.close";

  // Ends the application; the game's assembly points it at the frame loop's
  // quit (and lets the back key queue this popup when it has nothing else to do).
  static inline std::function<void()> exitApplication;

  CloseAppPopup();
  ~CloseAppPopup() override;
  void dispose() override;
  // The quit question is asked above a tutorial bubble too, and can be answered there.
  bool showsAboveTutorial() const override { return true; }

  const KTextFieldPtr& description() const { return _description; }

 private:
  static void exitNow();
  void releaseBackKey();

  KTextFieldPtr _description;
  bool _released = false;
};
