#pragma once
#include <memory>

#include "ui/SlideInPanel.h"

class FriendListView;

// The friends drawer of the main menu's side panel: the own friends, each
// opening that player's page, and the player search.
class FriendListPanel : public SlideInPanel {
 public:
  static constexpr const char* ID = "show_friends";
  static constexpr const char* FRIEND_QUEST = "make_a_friend";

  FriendListPanel();
  void init() override;
  void dispose() override;
  const std::shared_ptr<FriendListView>& listView() const { return _view; }

 protected:
  void updateButton() override;
  platform::DisplayObjectPtr getShowButtonIcon() override;

 private:
  std::shared_ptr<FriendListView> _view;
};
