#include "view/racetrack/TrackReplay.h"

#include <random>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "controller/RaceTrackReplayController.h"
#include "model/TrackModel.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/RaceViewFactory.h"

// Assembles a replay from a cinema without a car, the view factory and the physics context, and
// hands the controller to the caller already initialised. Returns null when the layers, the
// physics context or the track is missing.
std::unique_ptr<RaceTrackReplayController> TrackReplay::create(std::shared_ptr<TrackModel> track, double anchorX,
                                                               double anchorY, double camScale) {
  LayerContext* layers = LayerContext::Instance();
  PhysicsContext* physics = PhysicsContext::Instance();
  if (!layers || !physics || !track) return nullptr;
  TrackBuildEnvironment::fillFromGame();
  // A window size that is not yet set falls back to 960 by 640.
  const double w = LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : 960.0;
  const double h = LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 640.0;
  // The static is constructed only on the first call, so the assignment below gives it the current
  // window size on later ones.
  static RaceViewFactory views(w, h);
  views = RaceViewFactory(w, h);
  // The null car also makes showsLoadingWarp() false.
  auto cinema = std::make_unique<RaceTrackCinema>(layers->layerGame().get(), layers->layerGameBG().get(), track,
                                                  nullptr, nullptr, w, h);
  auto replay = std::make_unique<RaceTrackReplayController>(
      std::move(cinema), track, views, *physics,
      [](int n) {
        // Returns an index from 0 to n - 1, so n = 3 gives 0, 1 or 2. The distribution needs a
        // range that is not empty, hence 0 for n below 1.
        static std::mt19937 rng{std::random_device{}()};
        return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(rng) : 0;
      },
      // The glide's stage position scales with the container (the game layer), not the camera.
      layers->layerGame()->scaleX(), ApplicationContext::MARKETING_MODE);
  replay->init(anchorX, anchorY, camScale);
  return replay;
}
