#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/IUpdateable.h"
#include "platform/time/Timer.h"

class AutoFollowModel;
class GhostCarPlayer;
class IPlayernameLabel;
class IRaceViewFactory;
class IReplayCinema;
class PhysicsContext;
class TrackModel;

// Shows a track alive outside races: its own physics world, the track's
// display, every playable stored ghost with a name label, the camera on one
// ghost picked at random; 3 s after that ghost ends all start again. A track
// without playable ghosts gets a camera target gliding along it. Whoever
// stops its world (a screen starting one of its own) takes it down with it.
class RaceTrackReplayController : public IUpdateable {
 public:
  static constexpr double RESTART_DELAY_MS = 3000.0;
  static constexpr double DEFAULT_AUTO_SPEED = 0.05;  // s per vertex
  static constexpr double PRE_STEP = 0.1;             // s

  // pick(n): a uniform index in [0, n - 1] (the followed ghost).
  // The replay keeps the track alive while it shows it, whoever replaces it meanwhile.
  RaceTrackReplayController(std::unique_ptr<IReplayCinema> cinema, std::shared_ptr<TrackModel> track,
                            IRaceViewFactory& views, PhysicsContext& physics, std::function<int(int n)> pick,
                            double containerScale = 1.0, bool marketingMode = false);
  ~RaceTrackReplayController() override;

  void init(double anchorX, double anchorY, double camScale, double autoSpeed = DEFAULT_AUTO_SPEED);
  void setGlobalCamTargetX(double camX);
  void followNextPlayer();
  void update(double timedelta) override;
  void dispose();

  bool isRunning() const { return _registered; }
  bool restarting() const { return _restarting; }
  int followedIndex() const { return _followedIndex; }
  const std::vector<std::unique_ptr<GhostCarPlayer>>& players() const { return _players; }
  const std::vector<std::shared_ptr<IPlayernameLabel>>& labels() const { return _labels; }
  const AutoFollowModel* autoFollow() const { return _autoFollow.get(); }
  IReplayCinema* cinema() const { return _cinema.get(); }

 private:
  void onTrackBuilt(double anchorX, double anchorY, double camScale, double autoSpeed);
  void startGhosts(double autoSpeed);
  void startAutoFollow(double autoSpeed);
  void clearGhosts();
  void restart();

  std::unique_ptr<IReplayCinema> _cinema;
  std::shared_ptr<TrackModel> _track;
  IRaceViewFactory* _views;
  PhysicsContext* _physics;
  std::function<int(int)> _pick;
  double _containerScale;
  bool _marketingMode;
  std::vector<std::unique_ptr<GhostCarPlayer>> _players;
  std::vector<std::shared_ptr<IPlayernameLabel>> _labels;
  int _followedIndex = -1;
  std::optional<platform::DelayedCallId> _restartTimer;
  bool _restarting = false;
  std::unique_ptr<AutoFollowModel> _autoFollow;
  bool _registered = false;
  bool _disposed = false;
  int _stopListener = 0;  // while its world runs
};
