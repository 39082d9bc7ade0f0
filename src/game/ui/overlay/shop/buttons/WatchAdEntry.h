#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KLabeledIcon.h"
#include "ui/overlay/shop/buttons/ShopPanelButton.h"

class ResourceBar;

// The energy tab's entry: watch a video for the rules' ad reward. Without a
// video it is disabled; with no views left it counts down to the refresh.
class WatchAdEntry : public ShopPanelButton, public IUpdateable {
 public:
  WatchAdEntry(double width, double height);
  ~WatchAdEntry() override;
  void update(double timeDelta) override;
  void dispose() override;

  const platform::DisplayObjectPtr& adIcon() const { return _icon; }
  const std::shared_ptr<KLabeledIcon>& timer() const { return _timer; }

 private:
  void refresh();
  platform::DisplayObjectPtr _icon;
  std::shared_ptr<KLabeledIcon> _timer;
  std::shared_ptr<ResourceBar> _bar;
  bool _registered = false;
};
