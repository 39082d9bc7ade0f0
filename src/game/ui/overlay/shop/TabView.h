#pragma once
#include <string>

#include "platform/display/DisplayObject.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// One tab: a dark panel with its text and a stripe along the bottom that
// is bright while the tab is selected.
class TabView : public KPanel {
 public:
  static constexpr float SELECTED_ALPHA = 1.0f;
  static constexpr float UNSELECTED_ALPHA = 0.4f;
  TabView(double width, double height, const std::string& text);
  void isSelected(bool selected);
  bool selected() const { return _selected; }
  const platform::DisplayObjectPtr& stripe() const { return _stripe; }
  const KTextFieldPtr& label() const { return _label; }

 private:
  platform::DisplayObjectPtr _stripe;
  KTextFieldPtr _label;
  bool _selected = false;
};
