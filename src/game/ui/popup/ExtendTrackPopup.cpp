/*
 * Takes the next segment's cost from the track for both the question text and the purchase button,
 * whose press runs okCB and then closes the popup.
 */
#include "ui/popup/ExtendTrackPopup.h"

#include "model/TrackModel.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"

ExtendTrackPopup::ExtendTrackPopup(const TrackModel& track, std::function<void()> okCB)
    : MechanicPopup(
          UILoca::text("extendracetrack"),
          UILoca::text("question.extendracetrack", {{"cost", ButtonFactory::getButtonCost(track.costNextSegment())}}),
          true) {
  // The handler holds okCB and the popup but not the track, so a press does not read the track
  // again.
  auto button = ButtonFactory::getPurchaseButton(track.costNextSegment(), "button.buycost",
                                                 [this, okCB = std::move(okCB)](KButton&) {
                                                   if (okCB) okCB();
                                                   close();
                                                 });
  button->setId(BUTTON_ID);
  addCustomButton(button);
}
