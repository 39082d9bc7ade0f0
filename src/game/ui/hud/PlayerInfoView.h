#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/hud/PlayerLevelStar.h"

class TapHelper;
class PointOnArrow;
class LikeAWaterDropAnimation;

// The player box of the top bar: level star and name. A tap lets a player
// who never renamed pick a new name (4 to 20 characters) once.
class PlayerInfoView : public KPanel {
 public:
  static constexpr int MIN_NAME_LENGTH = 4;
  static constexpr int MAX_NAME_LENGTH = 20;

  PlayerInfoView(double width, double height);
  ~PlayerInfoView() override;

  void enableBlinkAnimation();
  void disableBlinkAnimation();
  bool blinking() const { return _arrows != nullptr; }
  // Refreshes name and level from the application's player model.
  void refresh();
  // A completed tap on the box.
  void onTapped();
  // Whether a text handed back by the name popup may be sent: 4 to 20
  // 16-bit text units, not empty.
  static bool isAcceptableName(const std::string& utf8);
  // Sends an accepted name and puts the answered player in place.
  void submitName(const std::string& utf8);

  const KTextFieldPtr& nameText() const { return _name; }
  const std::shared_ptr<PlayerLevelStar>& levelStar() const { return _star; }
  void dispose() override;

  // Queues the text input popup ("headline.changename", empty text, 4 to 20
  // characters, one line); every text it hands back goes to onText.
  // Installed by the popups' owner.
  static inline std::function<void(std::function<void(const std::string&)> onText)> openNamePopup;

 private:
  KPanelPtr _background;
  std::shared_ptr<PlayerLevelStar> _star;
  KTextFieldPtr _name;
  std::unique_ptr<TapHelper> _tap;
  std::unique_ptr<PointOnArrow> _arrows;
  KPanelPtr _pulse;
  std::unique_ptr<LikeAWaterDropAnimation> _pulseAnimation;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
