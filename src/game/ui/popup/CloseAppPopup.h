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

  // Ends the application; the entry points it at the frame loop's quit.
  static inline std::function<void()> exitApplication;

  // Sets the exit hook and makes the back key's handler queue this popup
  // when it has nothing else to do.
  static void install(std::function<void()> exit);
  static void uninstall();  // tests

  CloseAppPopup();
  ~CloseAppPopup() override;
  void dispose() override;

  const KTextFieldPtr& description() const { return _description; }

 private:
  static void exitNow();
  void releaseBackKey();

  KTextFieldPtr _description;
  bool _released = false;
};
