#pragma once
#include <functional>
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class PlayerModel;

// The mini button on the own page that asks for a new name. Names of 4 to
// 20 characters are sent; anything else is ignored.
class ChangePlayerNameView : public KPanel {
 public:
  static constexpr const char* ID = "changename";
  static constexpr int MIN_LENGTH = 4;
  static constexpr int MAX_LENGTH = 20;

  explicit ChangePlayerNameView(std::function<void()> nameChangedCB);
  // Sends the name when its length is allowed; false when it is ignored.
  bool submit(const std::string& name);
  static bool lengthAllowed(const std::string& name);
  const KButtonPtr& button() const { return _button; }
  void dispose() override;

 private:
  KButtonPtr _button;
  std::function<void()> _changed;
};

// The page's headline: the own name in green with the change-name button,
// or another player's track title.
class PlayerNameView : public KPanel {
 public:
  static constexpr std::uint32_t OWN_COLOR = 0x00FF00;
  PlayerNameView(double width, double height, const PlayerModel& player);
  const KTextFieldPtr& text() const { return _text; }

 private:
  KTextFieldPtr _text;
};
