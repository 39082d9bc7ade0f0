#pragma once
#include <memory>
#include <vector>

#include "model/Resources.h"
#include "ui/popup/KPopup.h"

class LevelUpMovie;
class ResourceBar;
class KLabeledIcon;

// The celebration of a new player level: two level-up bursts, what the new
// level really brings (a new car, new items in the shop, the own track at
// its level, a longer own track from the next) and the reward,
// which flies into the HUD once the popup has popped in. Closing it tells
// the tutorial the level reached ("tutorial.playerlevel" + level).
class LevelUpPopup : public KPopup {
 public:
  static constexpr const char* TUTORIAL_PLAYER_LEVEL = "tutorial.playerlevel";

  LevelUpPopup(int newLevel, const Resources& reward);
  void close(std::any data = {}) override;
  void dispose() override;

  const std::vector<std::shared_ptr<KLabeledIcon>>& hintRows() const { return _rows; }
  const std::shared_ptr<ResourceBar>& rewardBar() const { return _bar; }
  const std::shared_ptr<LevelUpMovie>& leftClip() const { return _left; }
  const std::shared_ptr<LevelUpMovie>& rightClip() const { return _right; }

 protected:
  void onTweenFinished() override;

 private:
  std::shared_ptr<LevelUpMovie> _left, _right;
  std::shared_ptr<ResourceBar> _bar;
  std::vector<std::shared_ptr<KLabeledIcon>> _rows;
  bool _clipsReleased = false;
  bool _closed = false;
};
