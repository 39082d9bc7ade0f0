#pragma once
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/stateui/PlayerNameView.h"

class FriendStateButton;
class PlayerModel;
class TrackLBView;
class TrackModel;

// A player's page: the name headline, the track's leaderboard at the bottom
// left and the button that buys a boost race on the player's track, which
// leads to the garage with its ticket.
class PlayerInfoUI : public KPanel {
 public:
  static constexpr const char* BOOST_ID = "buyboost";
  static constexpr double LB_WIDTH = 0.3;   // of the window width
  static constexpr double LB_HEIGHT = 0.7;  // of the window height

  static void create(std::shared_ptr<PlayerModel> player, std::shared_ptr<TrackModel> track);
  static void close();
  static PlayerInfoUI* instance() { return _instance.get(); }

  PlayerInfoUI(std::shared_ptr<PlayerModel> player, std::shared_ptr<TrackModel> track);
  void dispose() override;

  const KButtonPtr& boostButton() const { return _boost; }
  const std::shared_ptr<PlayerNameView>& nameView() const { return _name; }
  // Another player's page only.
  const std::shared_ptr<FriendStateButton>& friendButton() const { return _friend; }
  // None without a track.
  const std::shared_ptr<TrackLBView>& leaderboard() const { return _leaderboard; }

 private:
  void buyBoost();

  static inline std::shared_ptr<PlayerInfoUI> _instance;
  std::shared_ptr<PlayerModel> _player;
  std::shared_ptr<TrackModel> _track;
  std::shared_ptr<PlayerNameView> _name;
  KButtonPtr _boost;
  std::shared_ptr<FriendStateButton> _friend;
  std::shared_ptr<TrackLBView> _leaderboard;
};
