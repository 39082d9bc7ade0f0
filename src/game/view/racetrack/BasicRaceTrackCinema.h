#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/utils/OccludingBodySidescroller.h"
#include "platform/display/DisplayObjectContainer.h"

class BasicRaceTrackView;
class CreatedTrackSegment;
class LoadingWarp;
class TrackConstruction;
class TrackModel;

// Builds one track's presentation into a container: the loading warp while
// both construction passes run over the following frames, then the track
// view's three layers with the built segments, the warp fading out. Once
// built its owner steps it: the view's occlusion and the activity of the
// bodies near the car (cells of half a window). Owns the track model it shows.
class BasicRaceTrackCinema : public IUpdateable, public IDisposable {
 public:
  using Callback = std::function<void()>;

  // carView: the player's car view (none for replays and the editor).
  BasicRaceTrackCinema(platform::DisplayObjectContainer* container, std::shared_ptr<TrackModel> track,
                       platform::DisplayObjectPtr carView, double windowWidth, double windowHeight);
  ~BasicRaceTrackCinema() override;

  // Starts the build; onDone once it is shown, onFailed (with a log line)
  // when the track cannot be built. Returns at once.
  void startBuild(Callback onDone, Callback onFailed);
  void update(double seconds) override;
  void toggleVisible(bool visible);
  void initStartWall();
  // The finish sensor; its first wheel contact asks for "racefinished" once
  // the physics step is over.
  void initSensorFinishLine();
  BasicRaceTrackView* trackView() const { return _view.get(); }
  const std::shared_ptr<TrackModel>& trackModel() const { return _track; }
  LoadingWarp* warp() const { return _warp.get(); }
  bool built() const { return _built; }
  // Built, and the loading warp has faded away (or there was none).
  bool trackShownOnScreen() const;
  OccludingBodySidescroller& bodyOccluder() { return *_bodyOccluder; }
  const std::vector<std::shared_ptr<CreatedTrackSegment>>& segments() const { return _segments; }
  void dispose() override;

 protected:
  virtual void instanciateRaceTrackView();
  virtual void initRaceTrackView();
  virtual void addRaceTrackLayers();
  virtual void onBuilt() {}
  // Whether the build runs behind the loading warp (the race's and the
  // editor's, which a loading screen covers anyway).
  virtual bool showsLoadingWarp() const { return true; }

  platform::DisplayObjectContainer* _container;
  std::shared_ptr<TrackModel> _track;
  platform::DisplayObjectPtr _carView;
  double _windowWidth, _windowHeight;
  std::shared_ptr<BasicRaceTrackView> _view;

 private:
  void onCreated();
  void fail(const std::string& reason);

  std::shared_ptr<LoadingWarp> _warp;
  std::unique_ptr<OccludingBodySidescroller> _bodyOccluder;
  std::vector<std::shared_ptr<CreatedTrackSegment>> _segments;
  std::unique_ptr<TrackConstruction> _build;
  Callback _onDone, _onFailed;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _built = false;
  bool _disposed = false;
};
