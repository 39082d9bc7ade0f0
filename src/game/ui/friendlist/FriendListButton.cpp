/*
 * Builds the whole button through the base constructor and then attaches the friend's id as its
 * data.
 */
#include "ui/friendlist/FriendListButton.h"

#include "ui/BackgroundHelper.h"
#include "ui/UIHooks.h"

FriendListButton::FriendListButton(double width, double height, const BasePlayerModel& friendEntry,
                                   Callback onPressedCB)
    : KButton(UILoca::text("button.friendbutton", {{"name", friendEntry.playername().value_or("")}}), 0xFFFFFF,
              std::move(onPressedCB), nullptr,
              BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLUE)) {
  // A missing id becomes an empty string, which FriendListPanel's press handler ignores.
  setData(friendEntry.id().value_or(""));
}
