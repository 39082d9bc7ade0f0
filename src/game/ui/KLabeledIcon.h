#pragma once
#include <string>

#include "ui/KPanel.h"
#include "ui/KTextField.h"

// An icon at the left with a text beside it (prices, counters, rewards).
class KLabeledIcon : public KPanel {
 public:
  KLabeledIcon(double width, double height, platform::DisplayObjectPtr icon, const std::string& text,
               double fontSize = 30, const std::string& textAlign = "right", double padding = 0);
  // A text wider than its room is shown in a smaller font, down to MIN_FONT_SIZE.
  void setText(const std::string& text);
  static constexpr double MIN_FONT_SIZE = 12;
  void setIcon(platform::DisplayObjectPtr icon, double padding);
  void setIconPadding(double padding) { _icon->setX(static_cast<float>(padding)); }
  void addBackground();
  const KTextFieldPtr& text() const { return _text; }
  const platform::DisplayObjectPtr& icon() const { return _icon; }

 protected:
  void placeIcon(double padding);
  void fitText();
  KTextFieldPtr _text;
  platform::DisplayObjectPtr _icon;
  double _fontSize = 30;  // the size asked for; fitting only ever shrinks from it
};
