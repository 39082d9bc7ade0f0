#pragma once
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// The player's level as a number on the experience star.
class PlayerLevelStar : public KPanel {
 public:
  PlayerLevelStar(double width, double height, int level);
  void setLevel(int level);
  const KTextFieldPtr& levelText() const { return _text; }
  void dispose() override;

 private:
  platform::DisplayObjectPtr _star;
  KTextFieldPtr _text;
};
