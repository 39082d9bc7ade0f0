#pragma once
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/ScreenTapGuard.h"
#include "ui/stateui/ReplayBackdrop.h"
#include "ui/stateui/TrackPreviewHeadline.h"

class TicketModel;

// The preview of a ticket's track: whose it is, the way on to the garage
// and, on another player's track, the skip that buys a new ticket.
class RacePreviewUI : public KPanel {
 public:
  static constexpr const char* SELECT_CAR_ID = "selectcar";
  static constexpr const char* SKIP_ID = "skiptrack";
  static constexpr double REPLAY_SCALE = 0.4;

  // An existing preview is added again.
  static std::shared_ptr<RacePreviewUI> create(std::shared_ptr<TicketModel> ticket);
  static void close();
  static RacePreviewUI* instance() { return _instance.get(); }

  explicit RacePreviewUI(std::shared_ptr<TicketModel> ticket);
  void dispose() override;

  const KButtonPtr& selectCarButton() const { return _selectCar; }
  const KButtonPtr& skipButton() const { return _skip; }
  const std::shared_ptr<TrackPreviewHeadline>& headline() const { return _headline; }
  const KPanelPtr& headlineBackground() const { return _headlineBg; }
  const ReplayBackdrop& replay() const { return _replay; }
  // Whether the screen still refuses the taps of the moment it opened.
  bool holdingTaps() const { return _tapGuard && _tapGuard->holding(); }

 private:
  void skip();

  static inline std::shared_ptr<RacePreviewUI> _instance;
  std::shared_ptr<TicketModel> _ticket;
  ReplayBackdrop _replay;
  std::shared_ptr<TrackPreviewHeadline> _headline;
  KPanelPtr _headlineBg;
  KButtonPtr _selectCar, _skip;
  std::unique_ptr<ScreenTapGuard> _tapGuard;
};
