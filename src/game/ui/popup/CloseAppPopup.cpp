/*
 * Leads both the OK button and the back key to exitNow, which calls the installed exitApplication
 * hook or logs that there is none. The popup takes over the back key in its constructor and hands
 * it back once, from dispose or from the destructor, whichever comes first.
 */
#include "ui/popup/CloseAppPopup.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
// Null without an application context, so callers test the result before using it.
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
}  // namespace

void CloseAppPopup::exitNow() {
  if (exitApplication) {
    exitApplication();
  } else {
    Logger::Log("CloseAppPopup: no way to end the application installed");
  }
}

// The size is a share of the window: a window 1000 wide gives a popup 500 wide.
CloseAppPopup::CloseAppPopup()
    : KPopup(UILoca::text("popup.close.title"), WIDTH * LayerContext::WINDOW_WIDTH,
             HEIGHT * LayerContext::WINDOW_HEIGHT, true) {
  const double w = _fixedWidth, h = _fixedHeight;
  if (KButtonPtr ok = addButton(UILoca::text("OK"), [](KButton&) { exitNow(); })) ok->setId(OK_BUTTON_ID);
  if (closeButton()) closeButton()->setId(CLOSE_BUTTON_ID);
  _description = TextfieldFactory::getNormalTexfield(w - LayerContext::LAYOUT_PADDING_X2, 0.5 * h);
  _description->setText(UILoca::text("popup.close.description"));
  addElement(_description, "center", "center");
  // The callback needs nothing from the popup; this is passed as the owner, the same value
  // releaseBackKey later clears it with.
  if (auto* keys = backKey()) keys->setCustomBackbuttonCB([] { exitNow(); }, this);
}

CloseAppPopup::~CloseAppPopup() { releaseBackKey(); }

void CloseAppPopup::releaseBackKey() {
  // Lets the destructor run after dispose without clearing the back key a second time.
  if (_released) return;
  _released = true;
  if (auto* keys = backKey()) keys->clearCustomBackbuttonCB(this);
}

void CloseAppPopup::dispose() {
  releaseBackKey();
  KPopup::dispose();
}
