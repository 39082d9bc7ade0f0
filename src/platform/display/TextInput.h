#pragma once
#include <functional>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

// The desktop's own text entry: a box with a text field that takes focus
// when tapped and then receives the stage's "textInput" events and the
// backspace and enter keys. A tap elsewhere takes the focus away. One line
// by default; a multi-line entry wraps its text and takes Shift+Return as
// a line break, while Return alone stays the enter key.
class TextInput : public Sprite {
 public:
  TextInput(int width, int height, TextFormat format, std::uint32_t background = 0xFFFFFF);
  ~TextInput() override;

  const std::string& text() const { return _text; }
  void setText(std::string t);  // cut to maxChars; no onChange
  int maxChars() const { return _maxChars; }
  void setMaxChars(int n) { _maxChars = n; }  // 0 = no limit
  bool multiline() const { return _multiline; }
  void setMultiline(bool on);

  std::function<void(const std::string&)> onChange;  // after every edit
  std::function<void(const std::string&)> onEnter;

  void focus();
  void blur();
  bool hasFocus() const { return _focused; }
  const TextFieldPtr& field() const { return _field; }

  void dispose() override;

 private:
  void attach();
  void detach();
  void edited();
  void updateCaret();
  std::string _text;
  int _maxChars = 0;
  bool _multiline = false;
  bool _focused = false;
  TextFieldPtr _field;
  QuadPtr _caret;
  Stage* _listening = nullptr;
  ListenerId _textId = 0, _keyId = 0, _touchId = 0;
};

}  // namespace platform
