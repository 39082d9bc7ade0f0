/*
 * Offers a replayed car that a camera can follow. The owner calls update with the elapsed seconds,
 * which drives the clock, the step pair and the position read through ICamFollow, and calls
 * dispose to stop.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "controller/view/ICamFollow.h"

class BodyToDisplayObjectAdapter;
class CarDefinition;
class GhostCarStep;
class IRaceBodyView;
class IRaceTrackView;
class IRaceViewFactory;

// Plays one recording back onto pictures of the recorded car, interpolating
// between the recorded steps; fades the car out at the end. Touches nothing.
class GhostCarPlayer : public ICamFollow {
 public:
  static constexpr int MAX_ADVANCES_PER_UPDATE = 9;
  static constexpr double FADE_SECONDS = 0.5;
  // Applied by the constructor when withAlpha is set; otherwise the car starts at 1.0.
  static constexpr double START_ALPHA = 0.1;

  GhostCarPlayer(GhostCarStep* first, const CarDefinition& carDefinition, IRaceTrackView* trackView,
                 IRaceViewFactory& views, bool withAlpha, std::function<void()> finishedCB = nullptr);
  ~GhostCarPlayer() override;

  void update(double timeDelta);
  void setAlpha(double alpha);
  void dispose();

  double x() const override { return _bodyX; }
  double y() const override { return _bodyY; }
  StagePoint globalPosition() const override { return _globalPosition; }
  double width() const override { return 0.0; }
  double height() const override { return 0.0; }

  const std::shared_ptr<BodyToDisplayObjectAdapter>& bodyAdapter() const { return _bodyAdapter; }
  IRaceBodyView* bodyView() const { return _bodyView.get(); }
  const std::vector<std::shared_ptr<IRaceBodyView>>& wheelViews() const { return _wheelViews; }
  const std::vector<std::shared_ptr<BodyToDisplayObjectAdapter>>& wheelAdapters() const { return _wheelAdapters; }
  // A callback set after the end has been reached is called by the next update, unless dispose
  // ran.
  void setFinishedCB(std::function<void()> cb) { _finishedCB = std::move(cb); }
  bool fadeStarted() const { return _fadeStarted; }
  double playbackClock() const { return _clock; }

 private:
  // The step pair around the clock, not owned: the recording must live until dispose or the last
  // update.
  GhostCarStep* _current;
  GhostCarStep* _next;
  double _clock = 0.0;
  std::shared_ptr<IRaceBodyView> _bodyView;
  std::shared_ptr<BodyToDisplayObjectAdapter> _bodyAdapter;
  std::vector<std::shared_ptr<IRaceBodyView>> _wheelViews;
  // Same index as _wheelViews until dispose empties this list.
  std::vector<std::shared_ptr<BodyToDisplayObjectAdapter>> _wheelAdapters;
  double _bodyX = 0.0, _bodyY = 0.0;
  // Read from the body view before each move, unlike _bodyX and _bodyY, which hold the new
  // position.
  StagePoint _globalPosition;
  bool _fadeStarted = false;
  std::function<void()> _finishedCB;
};
