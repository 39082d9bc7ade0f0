#pragma once
#include <memory>

#include "model/Resources.h"
#include "ui/popup/KPopup.h"

class ResourceBar;

// The receipt of gained amounts (a quest, the own track's bank, a video):
// the amounts fly into the HUD once it has popped in. Every close tells the
// tutorial ("tutorial.collectresource").
class ResourceRewardPopup : public KPopup {
 public:
  static constexpr const char* TUTORIAL_COLLECT = "tutorial.collectresource";
  static constexpr double WIDTH = 0.5;  // of the window width
  explicit ResourceRewardPopup(const Resources& resources);
  void close(std::any data = {}) override;
  void dispose() override;
  const std::shared_ptr<ResourceBar>& bar() const { return _bar; }

 protected:
  void onTweenFinished() override;

 private:
  std::shared_ptr<ResourceBar> _bar;
  bool _closed = false;
};
