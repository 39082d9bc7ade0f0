/*
 * Turns a player model into a button by passing name and panel to the base constructor; a missing
 * name or id becomes an empty string.
 */
#include "ui/PlayerListEntryButton.h"

#include "ui/BackgroundHelper.h"

PlayerListEntryButton::PlayerListEntryButton(double width, double height, const BasePlayerModel& playerModel,
                                             int textColor, Callback onPressedCB)
    : KButton(playerModel.playername().value_or(""), textColor, std::move(onPressedCB), nullptr,
              BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLUE)) {
  setData(playerModel.id().value_or(""));
}
