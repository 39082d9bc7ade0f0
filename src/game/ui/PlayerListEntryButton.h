#pragma once
#include "model/BasePlayerModel.h"
#include "ui/KButton.h"

// A player's name on a blue panel; the button's data is the player's id.
class PlayerListEntryButton : public KButton {
 public:
  PlayerListEntryButton(double width, double height, const BasePlayerModel& playerModel, int textColor,
                        Callback onPressedCB);
};
