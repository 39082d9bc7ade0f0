#pragma once
#include "model/BasePlayerModel.h"
#include "ui/KButton.h"

// One friend in the friends list: "button.friendbutton" with the friend's
// name on a blue face; its data is the friend's id.
class FriendListButton : public KButton {
 public:
  FriendListButton(double width, double height, const BasePlayerModel& friendEntry, Callback onPressedCB);
};
