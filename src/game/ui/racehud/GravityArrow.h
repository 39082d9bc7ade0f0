#pragma once
#include "core/utils/Vec2.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// The notice of a gravity change: "gravitychanged" with an arrow that
// turns to the new gravity, then both fade out.
class GravityArrow : public KPanel {
 public:
  static constexpr double TURN_SECONDS = 0.33;
  static constexpr double FADE_SECONDS = 1.0;
  GravityArrow(double width = 0, double height = 0);
  ~GravityArrow() override;
  void showDirection(const Vec2& gravity);
  void dispose() override;
  const platform::DisplayObjectPtr& arrow() const { return _arrow; }
  const KTextFieldPtr& text() const { return _text; }

 private:
  void fadeOut();
  platform::DisplayObjectPtr _arrow;
  KTextFieldPtr _text;
};
