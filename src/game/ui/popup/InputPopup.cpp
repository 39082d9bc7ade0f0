/*
 * Builds a popup around one text input and a counter line, and reports the result through a
 * callback. Once on the stage the input takes the keyboard; from then on update trims the text to
 * the limit and refreshes the counter, while Enter and the OK button both end in onOK. onOK
 * refuses, or reports the text and calls close, and close reports the empty text. _closed makes
 * all these paths harmless after the first close, and lengths are measured in UTF-16 units
 * throughout.
 */
#include "ui/popup/InputPopup.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/TextInput.h"
#include "textures/TextureProvider.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
// The layer context's size counts only once it is set; until then the layout's own size is used.
double windowWidth() { return LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : UILayout::WINDOW_WIDTH; }
double windowHeight() {
  return LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : UILayout::WINDOW_HEIGHT;
}
double buttonHeight() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
}
}  // namespace

std::size_t InputPopup::utf16Length(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Continuation bytes (10xxxxxx) belong to a character already counted by its lead byte. So a
    // two-byte "é" counts 1 and a four-byte emoji counts 2.
    if ((c & 0xC0) == 0x80) continue;
    n += (c >= 0xF0) ? 2 : 1;  // beyond the basic plane: a surrogate pair
  }
  return n;
}

// Walks whole characters and stops before the first one that does not fit, so neither a UTF-8
// sequence nor a surrogate pair is split. "a" plus an emoji cut to 2 gives "a", because 1 + 2
// exceeds 2.
std::string InputPopup::cutToUtf16(const std::string& s, std::size_t limit) {
  std::size_t n = 0, i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t units = c >= 0xF0 ? 2 : 1;
    if (n + units > limit) break;
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    n += units;
    i = j;
  }
  return s.substr(0, i);
}

InputPopup::InputPopup(const std::string& headline, FinishCallback onFinishCB, const std::string& initText,
                       int minChars, int maxChars, bool multiline)
    : KPopup(headline, WIDTH * windowWidth(), HEIGHT * windowHeight(), true),
      _onFinish(std::move(onFinishCB)),
      _minChars(minChars < 0 ? 0 : minChars),
      _maxChars(maxChars < 0 ? 0 : maxChars) {
  const double w = _fixedWidth, h = _fixedHeight;
  platform::TextFormat format;
  format.font = TextureProvider::FONT_WHITE;
  format.size = static_cast<float>(INPUT_FONT_SIZE);
  format.color = 0xFFFFFF;
  // The button comes first: the counter is placed on its top edge, and the input then fills the
  // space above the counter.
  addButton(UILoca::text("button.ok"), [this](KButton&) { onOK(); })->setId(OK_ID);
  _subline = TextfieldFactory::getSmallTexfield(w, 0.5 * buttonHeight());
  const double okTop = buttons().empty() ? h : buttons().front()->y();
  _contentContainer->addElementPX(_subline, 0, okTop - _subline->height());
  // The input does not exist yet, so this counts an empty text; the first update corrects it for
  // an initial text.
  updateSubline();

  // On the popup itself, so the pop-in's scaling leaves it alone; centred
  // between the title and the counter, so neither is covered.
  const double top = _title ? _title->y() + _title->height() : 0;
  const double bottom = _subline->y();
  // At most half the popup height and at most the gap between title and counter, but at least 1 so
  // the input has a valid size.
  const double inputH = std::max(1.0, std::min(0.5 * h, bottom - top));
  _input = std::make_shared<platform::TextInput>(static_cast<int>(0.9 * w), static_cast<int>(inputH), format, 0x1B2233);
  _input->setMultiline(multiline);
  // The input cuts whole characters; the 16-bit limit is kept on every frame.
  _input->setText(initText);
  _input->setPosition(static_cast<float>((w - _input->width()) / 2),
                      static_cast<float>(top + (bottom - top - inputH) / 2));
  addChild(_input);

  // Content and input up by one popup height; the backdrop stays.
  _contentContainer->setY(_contentContainer->y() - static_cast<float>(h));
  // The input is no child of the content container, so it has to be moved by the same amount
  // separately.
  _input->setY(_input->y() - static_cast<float>(h));

  _stageListener = addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) {
    if (_enterArmed || _closed) return;
    // Arms the input only on the first arrival on the stage, and not if the popup was closed
    // before.
    _enterArmed = true;
    _input->focus();
    _input->onEnter = [this](const std::string&) { onEnter(); };
  });
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    _registered = true;
  }
}

InputPopup::~InputPopup() {
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
}

std::string InputPopup::text() const { return _input ? _input->text() : std::string(); }

// Empty text never passes. With a minimum of 3, "ab" passes only when the minimum is a hint.
bool InputPopup::acceptable(const std::string& t) const {
  const std::size_t n = utf16Length(t);
  return n > 0 && (_minimumIsHint || n >= static_cast<std::size_t>(_minChars));
}

// Below the minimum the line asks for it, even if it is only a hint; otherwise it shows what is
// left, for example 128 after 12 of 140 units, and not less than 0.
void InputPopup::updateSubline() {
  if (!_subline) return;
  const std::size_t n = utf16Length(text());
  if (n < static_cast<std::size_t>(_minChars)) {
    _subline->setText(UILoca::text("input.minchars", {{"value", std::to_string(_minChars)}}));
  } else {
    const long left = static_cast<long>(_maxChars) - static_cast<long>(n);
    _subline->setText(UILoca::text(
        "input.maxchars", {{"value", std::to_string(_maxChars)}, {"left", std::to_string(left > 0 ? left : 0)}}));
  }
}

void InputPopup::update(double) {
  if (!_input || _closed) return;
  const std::string t = _input->text();
  // The text is written back only when it is over the limit, so normal typing is not disturbed.
  if (utf16Length(t) > static_cast<std::size_t>(_maxChars)) _input->setText(cutToUtf16(t, _maxChars));
  updateSubline();
}

void InputPopup::onEnter() { onOK(); }

void InputPopup::onOK() {
  if (_closed) return;
  const std::string t = text();
  // Only a text that is too short is refused. An empty one falls through and closes the popup, so
  // the callback gets just the "" from close.
  if (utf16Length(t) > 0 && !acceptable(t)) {
    // Too short: the popup stays open and the input takes the keyboard back
    // (a tap on OK took it away).
    if (_input) _input->focus();
    return;
  }
  if (acceptable(t) && _onFinish) _onFinish(t);
  close();
}

void InputPopup::close(std::any data) {
  if (_closed) return;
  // Set before anything else, so that a callback which closes the popup again returns at once.
  _closed = true;
  if (_input) {
    // Enter must not reach onOK any more while the input gives up the keyboard and is emptied.
    _input->onEnter = nullptr;
    _input->blur();
    _input->setText("");
  }
  if (_onFinish) _onFinish("");
  KPopup::close(std::move(data));
}

// Disposing without a close does not run the finish callback; only close reports "".
void InputPopup::dispose() {
  if (isDisposed()) return;
  _closed = true;
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
  _registered = false;
  removeEventListener(_stageListener);
  if (_input) {
    // The handler captures this popup, while the input is shared through input() and may outlive
    // it.
    _input->onEnter = nullptr;
    _input->dispose();
  }
  if (_subline && !_subline->isDisposed()) _subline->dispose();
  KPopup::dispose();
}
