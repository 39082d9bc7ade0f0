#pragma once
#include <memory>

#include "ui/SlideInPanel.h"
#include "ui/leaderboard/GlobalLeaderboardView.h"

// The main menu's leaderboard drawer: the global board, fetched when the
// drawer opens and the held board is out of date. Its button blinks while
// the player has open quests (with the arrow for "make_a_friend").
class LeaderboardPanel : public SlideInPanel {
 public:
  static constexpr const char* ID = "show_leaderboard";
  LeaderboardPanel();
  void init() override;
  void toggleView(std::any data = {}) override;
  void dispose() override;
  const std::shared_ptr<GlobalLeaderboardView>& view() const { return _view; }

 protected:
  void updateButton() override;
  platform::DisplayObjectPtr getShowButtonIcon() override;

 private:
  std::shared_ptr<GlobalLeaderboardView> _view;
};
