/*
 * Creates the race-based editor cinema on the game layer and hands it over behind its interface;
 * the track is not built until the caller runs init.
 */
#include "view/edittrack/EditTrackCinemaFactory.h"

#include "context/LayerContext.h"
#include "ui/KPanel.h"
#include "view/edittrack/EditRaceTrackCinema.h"

std::unique_ptr<IEditTrackCinema> EditTrackCinemaFactory::make(std::shared_ptr<TrackModel> track) {
  LayerContext* layers = LayerContext::Instance();
  platform::DisplayObjectContainer* game = nullptr;
  if (layers) game = layers->layerGame().get();
  // Falls back to 960 by 640 while the window size is not set.
  const double w = LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : 960.0;
  const double h = LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 640.0;
  return std::make_unique<EditRaceTrackCinema>(game, std::move(track), w, h);
}
