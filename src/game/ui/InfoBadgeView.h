#pragma once
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// A badge that double-beats once a challenge-update notice has arrived.
class InfoBadgeView : public platform::Sprite {
 public:
  InfoBadgeView();
  ~InfoBadgeView() override;
  // Places the badge 13 units into its parent and starts the pulse.
  void init();
  void dispose() override;
  const platform::ImagePtr& badge() const { return _badge; }

 private:
  void pulse();
  platform::ImagePtr _badge;
  float _smallScale, _largeScale;
  int _counter = 1;
};
