#pragma once
#include <memory>
#include <string>

#include "ui/KButton.h"

// On another player's page: adds that player as a friend or removes them.
// While the quest "make_a_friend" is open and the player is no friend yet,
// it blinks and points at itself.
class FriendStateButton : public KButton {
 public:
  static constexpr const char* ID = "friendstate";
  static constexpr double ICON_SCALE = 0.7;

  FriendStateButton(std::string playerId, std::string playerName, int textColor);
  ~FriendStateButton() override;
  void setTutorialMarksIfApplicable();
  bool isFriend() const { return _isFriend; }
  void onTapped();
  // Reads the friend state from the own player model and shows it.
  void setFriendState();

 private:
  // The two state icons and the holder that carries both, made before the
  // button so that its members can keep them.
  struct Icons {
    platform::DisplayObjectPtr holder, add, remove;
  };
  static Icons makeIcons();
  FriendStateButton(std::string playerId, std::string playerName, int textColor, Icons icons);

  std::string _playerId, _playerName;
  bool _isFriend = false;
  platform::DisplayObjectPtr _addIcon, _removeIcon;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
