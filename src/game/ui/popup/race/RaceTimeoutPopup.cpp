/*
 * Lays out the time-up popup from the bottom: button, text, then clock. The button and the back
 * key both end in giveUp(), where _answer lets the callback run once before the popup closes.
 */
#include "ui/popup/race/RaceTimeoutPopup.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

RaceTimeoutPopup::RaceTimeoutPopup(std::function<void()> giveUpCB)
    : KPopup(UILoca::text("headline.timeup"), WIDTH * UILayout::WINDOW_WIDTH, HEIGHT * UILayout::WINDOW_HEIGHT, false),
      _giveUp(std::move(giveUpCB)) {
  const double w = _fixedWidth, h = _fixedHeight;
  if (auto b = addButton(UILoca::text("button.giveup"), [this](KButton&) { giveUp(); })) b->setId(GIVE_UP_ID);
  const double buttonH = getButtonHeight();
  auto text = TextfieldFactory::getNormalTexfield(0.95 * w, 0.3 * h);
  text->setText(UILoca::text("description.retry"));
  addElement(text, "center", "bottom", 0, -buttonH);  // raised by a button's height: above the button, not on it
  auto clock = TextureProvider::Instance()->getImage(AtlasID::UI, "clock");
  ScaleHelper::setWidthAndHeightFromMaxValues(*clock, 0.5 * w, 0.3 * h);
  // The text has to be placed first, as the clock stands on its top edge: with the text at y 200
  // and a clock 80 high, the clock's y is 120.
  _contentContainer->addElementPX(clock, (w - clock->width()) / 2, text->y() - clock->height());
  _answer.holdBackKey([this] { giveUp(); });
}

void RaceTimeoutPopup::giveUp() {
  if (_answer.answer(_giveUp)) close();
}

void RaceTimeoutPopup::dispose() {
  // The back key's callback captures this, so the hold ends before the popup is torn down.
  _answer.releaseBackKey();
  KPopup::dispose();
}
