#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/IUpdateable.h"
#include "ui/KTextField.h"
#include "ui/popup/KPopup.h"

namespace platform {
class TextInput;
}

// Asks for one text (a chat message, a new name, a name to search for) and
// hands it to a callback. Enter and OK both report the typed text and close
// the popup, so one popup sends one text: a popup left open after Enter hid
// what its text brought (a search's result list waited behind it, and a
// second search then stood over the player page the first one opened).
// A text shorter than minChars is refused and the popup stays open, unless
// the minimum is only a hint (the player search looks for shorter names all
// the same). Every close reports "" (which callers take as no input). The
// input sits on the popup itself, outside the popping content, and the whole
// popup sits in the upper part of the window so an on-screen keyboard leaves
// it visible.
class InputPopup : public KPopup, public IUpdateable {
 public:
  static constexpr double WIDTH = 0.46;  // of the window width
  static constexpr double HEIGHT = 0.3;  // of the window height
  static constexpr double INPUT_FONT_SIZE = 20;
  static constexpr const char* OK_ID = "input.ok";

  using FinishCallback = std::function<void(const std::string& text)>;

  InputPopup(const std::string& headline, FinishCallback onFinishCB, const std::string& initText = "", int minChars = 0,
             int maxChars = 140, bool multiline = true);
  ~InputPopup() override;

  void update(double timeDelta) override;
  void close(std::any data = {}) override;
  void dispose() override;

  const std::shared_ptr<platform::TextInput>& input() const { return _input; }
  const KTextFieldPtr& subline() const { return _subline; }
  std::string text() const;
  // Enter (or Done) on the input: the same as OK.
  void onEnter();
  void onOK();
  // The counter still asks for minChars, but a shorter text is reported.
  void setMinimumIsHint(bool hint) { _minimumIsHint = hint; }

  // 16-bit text units of a UTF-8 text, and the text cut to at most n of them.
  static std::size_t utf16Length(const std::string& utf8);
  static std::string cutToUtf16(const std::string& utf8, std::size_t n);

 private:
  void updateSubline();
  bool acceptable(const std::string& text) const;

  FinishCallback _onFinish;
  int _minChars, _maxChars;
  std::shared_ptr<platform::TextInput> _input;
  KTextFieldPtr _subline;
  platform::ListenerId _stageListener = 0;
  bool _enterArmed = false;
  bool _minimumIsHint = false;
  bool _registered = false;
  bool _closed = false;
};
