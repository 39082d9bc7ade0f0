/*
 * Builds the question with the player's name filled in and adds the OK button that carries the
 * tutorial id.
 */
#include "ui/popup/BoostTrackHintPopup.h"

#include "ui/UIHooks.h"

BoostTrackHintPopup::BoostTrackHintPopup(const std::string& playername, std::function<void()> okCB)
    : MechanicPopup(UILoca::text("boost.headline"), UILoca::text("boost.description", {{"name", playername}}), true) {
  auto ok = addButton(UILoca::text("OK"), [this, okCB = std::move(okCB)](KButton&) {
    // An empty okCB is allowed, and OK then just closes the popup.
    if (okCB) okCB();
    close();
  });
  if (ok) ok->setId(BUTTON_ID);
}
