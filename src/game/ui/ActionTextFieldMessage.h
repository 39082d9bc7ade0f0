#pragma once
#include <string>

#include "platform/display/DisplayObject.h"

// One message of the action text popper: a text with an optional icon.
class ActionTextFieldMessage {
 public:
  explicit ActionTextFieldMessage(std::string message, platform::DisplayObjectPtr icon = nullptr)
      : _message(std::move(message)), _icon(std::move(icon)) {}
  const std::string& message() const { return _message; }
  const platform::DisplayObjectPtr& icon() const { return _icon; }
  // Takes the icon off the screen and drops both.
  void dispose() {
    if (_icon) _icon->removeFromParent();
    _icon.reset();
    _message.clear();
  }

 private:
  std::string _message;
  platform::DisplayObjectPtr _icon;
};
