#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/KPanel.h"

// The editor's panel of the current segment's track part: its title, its
// value per hour and the button that opens the part list. Stepping to
// another segment slides the old panel out and the new one in.
class SwitchingTrackpartPanel : public KPanel {
 public:
  static constexpr const char* BUY_ID = "buynewtrackpart";
  static constexpr double PANEL_WIDTH = 0.43;   // of the window width
  static constexpr double PANEL_HEIGHT = 0.33;  // of the window height
  static constexpr double SLIDE_SECONDS = 0.3;

  using OpenListCallback = std::function<void(const std::string& partId, int segmentIndex)>;
  SwitchingTrackpartPanel(double width, double height, const std::string& partId, int segmentIndex,
                          OpenListCallback openList);
  ~SwitchingTrackpartPanel() override;
  // direction -1 slides the parts to the left (the next segment), +1 to the right.
  void switchTrackPart(const std::string& partId, int segmentIndex, int direction);
  void dispose() override;

  const KPanelPtr& shown() const { return _shown; }
  const KPanelPtr& outgoing() const { return _outgoing; }
  // The per-hour value the panels show for a part's track value: 0 when the
  // rules give no bank filling time.
  static int valuePerHour(double trackvalue);

 private:
  KPanelPtr buildPanel(const std::string& partId, int segmentIndex);
  void slide(const KPanelPtr& panel, double targetX);

  KPanelPtr _shown, _outgoing;
  OpenListCallback _openList;
};
