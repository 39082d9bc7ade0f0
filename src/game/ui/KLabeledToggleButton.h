#pragma once
#include <functional>
#include <string>

#include "platform/display/Image.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// A settings row: a black panel with a label and, at the right, a small
// button showing a check mark while the setting is on. Each tap flips the
// state, builds a new button for it and reports the row to its owner.
class KLabeledToggleButton : public KPanel {
 public:
  using OnToggle = std::function<void(KLabeledToggleButton&)>;

  KLabeledToggleButton(double width, double height, const std::string& labelText, OnToggle onToggle, bool initEnabled);
  void addLabelIcon(const platform::DisplayObjectPtr& image);
  const std::string& id() const { return _id; }
  void setId(std::string id) { _id = std::move(id); }
  const KButtonPtr& button() const { return _button; }
  const KTextFieldPtr& label() const { return _label; }
  bool isOn() const { return _state; }

 private:
  void buildButton();
  void onTap();
  std::string _id;
  KPanelPtr _background;
  KButtonPtr _button;
  KTextFieldPtr _label;
  platform::DisplayObjectPtr _labelIcon;
  bool _state;
  OnToggle _onToggle;
};
