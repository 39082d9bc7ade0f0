#include "ui/popup/CloseAppPopup.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "ui/TextfieldFactory.h"

namespace {
std::string loca(const char* key) {
  LocaProvider* p = LocaProvider::Instance();
  return p ? p->getLocaWithArgs(key) : std::string(key);
}
}  // namespace

CloseAppPopup::CloseAppPopup()
    : KPopup(loca("popup.close.title"), LayerContext::WINDOW_WIDTH * 0.5, LayerContext::WINDOW_HEIGHT * 0.33, true) {
  addButton(loca("OK"), [](KButton&) { quit(); });
  auto text = TextfieldFactory::getWhiteTexfield(popupWidth() - 26, popupHeight() * 0.5, 24);
  text->setText(loca("popup.close.description"));
  addElement(text, "center", "center");
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    if (AndroidBackButtonHandler* back = app->backButtonHandler()) back->setCustomBackbuttonCB([] { quit(); }, this);
  }
}

CloseAppPopup::~CloseAppPopup() = default;

void CloseAppPopup::dispose() {
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    if (AndroidBackButtonHandler* back = app->backButtonHandler()) back->clearCustomBackbuttonCB(this);
  }
  KPopup::dispose();
}

void CloseAppPopup::quit() {
  Logger::Log("CloseAppPopup: the player quits");
  if (exitApplication) exitApplication();
}
