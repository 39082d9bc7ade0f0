#pragma once
#include <memory>
#include <string>

#include "ui/KPanel.h"
#include "platform/display/Rectangle.h"
#include "ui/KTextField.h"

class KButton;
class STimer;
class MechanicFace;

// The mechanic's speech bubble on the tutorial layer: the face, the bubble
// and the text, placed in the window by two alignment words. With
// tap-to-continue a window-sized invisible button "tutorial.button.ok"
// appears after 500 ms; its tap raises that event, then the bubble goes.
// While the bubble exists the UI's touches are off.
class MechanicSpeechView : public KPanel {
 public:
  static constexpr double TAP_DELAY_MS = 500;
  static constexpr double FONT_SIZE = 24;

  static std::shared_ptr<MechanicSpeechView> show(const std::string& text, const std::string& hAlign,
                                                  const std::string& vAlign, bool tapToContinue);
  MechanicSpeechView(const std::string& text, const std::string& hAlign, const std::string& vAlign, bool tapToContinue);
  ~MechanicSpeechView() override;
  void dispose() override;

  // Moves the bubble, where it would cover the given stage rectangle (the
  // control a step lifts), to the first other place beside it: the other
  // edge of the window first, then the other side; it stays where the
  // step put it when no place is clear.
  void keepClearOf(const platform::Rectangle& stageArea);

  const KTextFieldPtr& textField() const { return _text; }
  KButton* tapArea() const { return _tapArea.get(); }
  KPanel* inner() const { return _inner.get(); }

 private:
  std::shared_ptr<KPanel> _inner;
  KTextFieldPtr _text;
  std::shared_ptr<KButton> _tapArea;
  std::unique_ptr<STimer> _timer;
  bool _released = false;
  std::string _hAlign, _vAlign;
};
