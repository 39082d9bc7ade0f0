/*
 * Builds the pause popup with a give-up button; only that button goes through _answer, so closing
 * the popup any other way leaves answered() false.
 */
#include "ui/popup/race/PauseGamePopup.h"

#include "ui/UIHooks.h"

PauseGamePopup::PauseGamePopup(std::function<void()>, std::function<void()> giveUpCB)
    : KPopup(UILoca::text("headline.pause"), WIDTH * UILayout::WINDOW_WIDTH, HEIGHT * UILayout::WINDOW_HEIGHT, true) {
  if (auto b = addButton(UILoca::text("button.giveup"), [this, giveUpCB](KButton&) {
        if (_answer.answer(giveUpCB)) close();
      }))
    b->setId(GIVE_UP_ID);
  if (closeButton()) closeButton()->setId(CLOSE_ID);
}
