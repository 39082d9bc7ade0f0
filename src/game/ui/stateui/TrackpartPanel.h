#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"

class ShopRaceTrackView;
class TrackConstruction;
class TrackData;

// One part on offer in the part list: a live preview of the part built in
// show-room mode and shown in a track view of its own (the three layers, one
// cell holding everything), how often the own track holds it against its maximum, its
// value per hour and the buy button in the state the part allows.
class TrackpartPanel : public KPanel {
 public:
  static constexpr double PREVIEW_SEGMENT_WIDTH = 6;
  static constexpr double PREVIEW_WIDTH = 0.9;  // of the panel width

  using BuyCallback = std::function<void(KButton&)>;
  TrackpartPanel(double width, double height, const std::string& partId, const std::string& excludedPartId,
                 BuyCallback buyCB);
  ~TrackpartPanel() override;
  void init();
  void dispose() override;

  const std::string& partId() const { return _partId; }
  const KButtonPtr& buyButton() const { return _buy; }
  const std::string& amountText() const { return _amountText; }
  bool previewShown() const;
  const std::shared_ptr<ShopRaceTrackView>& preview() const { return _preview; }
  bool building() const;

 private:
  void onBuilt();

  std::string _partId;
  std::unique_ptr<TrackData> _trackData;
  std::unique_ptr<TrackConstruction> _construction;
  KPanelPtr _container;
  std::shared_ptr<ShopRaceTrackView> _preview;
  KButtonPtr _buy;
  std::string _amountText;
  bool _disposed = false;
};
