/*
 * Edits a line or block of text from stage events, keeping the string in _text and mirroring it to
 * a text field with a caret. Being added to a stage hooks up text, key and touch listeners there,
 * and these act only while the input has focus. Typed changes go through edited, which refreshes
 * the display and then reports to onChange. The stage listeners capture this object, so detach has
 * to run before it goes away.
 */
#include "platform/display/TextInput.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace platform {
namespace {
// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}
// Removes bytes from the end up to and including a lead byte, so no half character is left behind.
void popCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

TextInput::TextInput(int w, int h, TextFormat format, std::uint32_t background) {
  addChild(std::make_shared<Quad>(static_cast<float>(w), static_cast<float>(h), background));
  // The caret is placed at the right edge of the text, which relies on left alignment.
  format.hAlign = HAlign::Left;
  format.vAlign = VAlign::Center;
  _field = std::make_shared<TextField>(w - 8, h, "", format);
  _field->setWordWrap(false);
  _field->setX(4);
  addChild(_field);
  _caret = std::make_shared<Quad>(2, static_cast<float>(h) * 0.7f, format.color);
  // Centres the caret: at height 40 it is 28 tall and starts at 6.
  _caret->setY(static_cast<float>(h) * 0.15f);
  _caret->setVisible(false);
  _caret->setTouchable(false);
  addChild(_caret);
  addEventListener(DisplayEvents::ADDED_TO_STAGE, [this](Event&) { attach(); });
  addEventListener(DisplayEvents::REMOVED_FROM_STAGE, [this](Event&) {
    blur();
    detach();
  });
  addEventListener(DisplayEvents::TOUCH, [this](Event& e) {
    if (const TouchEvent* te = TouchEvent::from(e))
      if (te->getTouch(this, TouchPhase::Ended)) focus();
  });
}

TextInput::~TextInput() { detach(); }

void TextInput::attach() {
  Stage* s = stage();
  // Both focus and ADDED_TO_STAGE call this, so a repeat on the same stage must not add the
  // listeners twice.
  if (!s || s == _listening) return;
  detach();
  _listening = s;
  _textId = s->addEventListener(DisplayEvents::TEXT_INPUT, [this](Event& e) {
    if (!_focused) return;
    std::string add = e.dataAs<std::string>();
    if (_maxChars > 0) {
      // Take whole code points while there is room.
      std::string kept;
      size_t limit = static_cast<size_t>(_maxChars), have = codePoints(_text);
      // With a limit of 5 and 4 characters present, room is 1: typing "éa" keeps both bytes of é
      // and drops the a.
      size_t room = have < limit ? limit - have : 0;
      for (size_t i = 0; i < add.size() && room > 0;) {
        size_t j = i + 1;
        while (j < add.size() && (static_cast<unsigned char>(add[j]) & 0xC0) == 0x80) j++;
        kept += add.substr(i, j - i);
        i = j;
        room--;
      }
      add = kept;
    }
    if (add.empty()) return;
    _text += add;
    edited();
  });
  _keyId = s->addEventListener(DisplayEvents::KEY_DOWN, [this](Event& e) {
    if (!_focused) return;
    const KeyboardEvent* k = KeyboardEvent::from(e);
    if (!k) return;
    if (k->keyCode == KeyCode::BACKSPACE && !_text.empty()) {
      popCodePoint(_text);
      edited();
    } else if (k->keyCode == KeyCode::ENTER && _multiline && k->shiftKey) {
      // A line break counts as a character towards the limit.
      if (_maxChars > 0 && codePoints(_text) >= static_cast<size_t>(_maxChars)) return;
      _text += "\n";
      edited();
    } else if (k->keyCode == KeyCode::ENTER && onEnter) {
      // The handler may close what holds this input and clear the handler.
      auto handler = onEnter;
      // The handler gets a copy, as it may change _text while it runs.
      const std::string text = _text;
      handler(text);
    }
  });
  // Listens on the stage to notice touches that begin outside this input, or without a target, and
  // drop the focus.
  _touchId = s->addEventListener(DisplayEvents::TOUCH, [this](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (!te || !_focused) return;
    for (const Touch& t : te->touches)
      if (t.phase == TouchPhase::Began && !(t.target && isAncestorOf(t.target.get()))) blur();
  });
}

void TextInput::detach() {
  if (!_listening) return;
  _listening->removeEventListener(_textId);
  _listening->removeEventListener(_keyId);
  _listening->removeEventListener(_touchId);
  _listening = nullptr;
}

void TextInput::setText(std::string t) {
  if (_maxChars > 0) {
    while (codePoints(t) > static_cast<size_t>(_maxChars)) popCodePoint(t);
  }
  _text = std::move(t);
  _field->setText(_text);
  updateCaret();
}

void TextInput::setMultiline(bool on) {
  _multiline = on;
  _field->setWordWrap(on);
  TextFormat f = _field->format();
  f.vAlign = on ? VAlign::Top : VAlign::Center;
  _field->setFormat(f);
  updateCaret();
}

void TextInput::edited() {
  // Field and caret are brought up to date first, so onChange sees the finished state.
  _field->setText(_text);
  updateCaret();
  if (onChange) onChange(_text);
}

void TextInput::updateCaret() {
  _caret->setVisible(_focused);
  // Asking for the bounds lays the field out, so its text has to be set before this call.
  Rectangle b = _field->textBounds();
  _caret->setX(_field->x() + (_text.empty() ? 0 : b.right()) + 1);
}

void TextInput::focus() {
  _focused = true;
  attach();
  updateCaret();
}

void TextInput::blur() {
  _focused = false;
  updateCaret();
}

void TextInput::dispose() {
  detach();
  Sprite::dispose();
}

}  // namespace platform
