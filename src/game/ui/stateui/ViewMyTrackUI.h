#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "model/Resources.h"
#include "ui/KPanel.h"

class TrackLBView;
class TrackModel;
class TrackStatusView;

// The own track's view screen over its replay: the leaderboard at the
// bottom left, the status panel at the bottom right.
class ViewMyTrackUI : public KPanel, public IUpdateable {
 public:
  static constexpr double LB_WIDTH = 0.3;   // of the window width
  static constexpr double LB_HEIGHT = 0.7;  // of the window height

  static void create();
  static void close();
  static ViewMyTrackUI* instance() { return _instance.get(); }

  ViewMyTrackUI();
  ~ViewMyTrackUI() override;
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<TrackStatusView>& status() const { return _status; }
  // What the collect reply paid: the holdings' gain in currencies A and B,
  // or the bank as the client saw it when the reply shows no gain.
  static Resources collectedAmount(const Resources& before, const Resources& after, const Resources& clientBank);

 private:
  void buildStatus();
  void collect();
  void testTrack();

  static inline std::shared_ptr<ViewMyTrackUI> _instance;
  std::shared_ptr<TrackModel> _track;
  std::shared_ptr<TrackStatusView> _status;
  std::shared_ptr<TrackLBView> _leaderboard;
};
