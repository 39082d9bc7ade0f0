/*
 * Records the player's car and replays the track's stored ghosts beside it. The constructor builds
 * one player and one label for each recording that passes GhostRecordingCheck, so both lists run
 * in step. updateGhostCars then moves and fades them against the car's current picture position
 * and finally separates the labels. The recording calls pass through to the recorder and do
 * nothing once dispose has dropped it.
 */
#include "controller/GhostCarController.h"

#include <algorithm>
#include <cmath>

#include "controller/view/ICarView.h"
#include "controller/view/IRaceViewFactory.h"
#include "controller/view/IRaceTrackView.h"
#include "core/logging/Logger.h"
#include "ghostcar/GhostCarPlayer.h"
#include "ghostcar/GhostCarRecorder.h"
#include "ghostcar/GhostCarStepList.h"
#include "ghostcar/GhostRecordingCheck.h"
#include "model/RaceTrackGhostData.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"

// The label area is given as x, y, width and height. A 960 by 640 window with a 40 high bar gives
// (96, 80, 864, 560), which ends at 960 and 640.
GhostCarController::GhostCarController(CarModel& carModel, TrackModel& trackModel, IRaceTrackView* trackView,
                                       IRaceViewFactory& views, GhostLabelScreen screen, bool marketingMode)
    : _car(&carModel),
      _recorder(std::make_unique<GhostCarRecorder>(carModel)),
      _windowWidth(screen.windowWidth),
      _labelRectangle{static_cast<float>(0.1 * screen.windowWidth), static_cast<float>(2 * screen.hudHeight),
                      static_cast<float>(0.9 * screen.windowWidth),
                      static_cast<float>(screen.windowHeight - 2 * screen.hudHeight)} {
  const auto& ghosts = trackModel.ghostCars();
  for (std::size_t i = 0; i < ghosts.size(); ++i) {
    const auto& g = ghosts[i];
    if (!g) continue;
    const GhostCarStepList* rec = g->ghost().get();
    // An empty answer means the recording is playable, and only then is rec dereferenced below. A
    // recording without steps is skipped silently, others with a warning.
    if (const std::string why = GhostRecordingCheck::problem(rec); !why.empty()) {
      if (rec && rec->head()) Logger::LogWarning("ghost " + std::to_string(i + 1) + " skipped: " + why);
      continue;
    }
    const CarDefinition& def = *rec->carDefinition();
    auto player = std::make_unique<GhostCarPlayer>(rec->head(), def, trackView, views, true);
    std::string text;
    if (!marketingMode) {
      // The number is the place in the track's list, so a skipped ghost leaves a gap: without the
      // first, the next is still "2 ". From the fourth on, names stand alone.
      if (i < 3) text = std::to_string(i + 1) + " ";
      text += g->playerName().value_or(def.ownerName());
    }
    auto label = views.playernameLabel(text);
    label->follow(player->bodyView());
    // Labels start unseen and get their real alpha in updateGhostCars.
    label->setAlpha(0.0);
    if (trackView) trackView->addToBackgroundLayer(*label);
    player->update(PRE_STEP);
    _players.push_back(std::move(player));
    _labels.push_back(std::move(label));
  }
}

GhostCarController::~GhostCarController() { dispose(); }

void GhostCarController::startRecording() {
  if (_recorder) _recorder->startRecording(GHOST_RECORD_INTERVAL);
}

void GhostCarController::updateRecording(double timedelta) {
  if (_recorder) _recorder->update(timedelta);
}

// Without a car view, distances are measured from (0, 0).
void GhostCarController::updateGhostCars(double timedelta) {
  double px = 0.0, py = 0.0;
  if (_car && _car->carView()) {
    px = _car->carView()->bodyView().x();
    py = _car->carView()->bodyView().y();
  }
  const double far = 0.7 * _windowWidth;
  for (auto& p : _players) {
    const auto& pos = p->bodyAdapter()->positionPX();
    const double d = std::hypot(pos.x - px, pos.y - py);
    // Ghosts fade with the square of the distance but keep at least 0.1. In a 960 wide window far
    // is 672, so 336 px away gives 0.25.
    p->setAlpha(std::max((d / far) * (d / far), 0.1));
    p->update(timedelta);
  }
  const double labelFar = 0.3 * _windowWidth;
  for (auto& l : _labels) {
    l->update(timedelta);
    const double d = std::hypot(l->x() - px, l->y() - py);
    // Labels have no lower limit and vanish at the car itself. With the same window labelFar is
    // 288, and 144 px gives 0.25.
    l->setAlpha((d / labelFar) * (d / labelFar));
    l->clampToGlobalRectangle(_labelRectangle);
  }
  // Runs after every label has been clamped, since clamping is what can push two onto the same
  // spot.
  keepLabelsApart();
}

// Labels earlier in the list keep their place and later ones give way.
void GhostCarController::keepLabelsApart() {
  std::vector<platform::Rectangle> placed;
  for (auto& l : _labels) {
    // Hidden and nameless labels show nothing to cover.
    if (!l->visible() || l->alpha() <= 0.01 || l->text().empty()) continue;
    platform::Rectangle box = l->screenBox();
    if (box.isEmpty()) continue;
    // The number of tries is limited because a move away from one label can land on another, and
    // the two could send it back and forth.
    for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
      auto covered = std::find_if(placed.begin(), placed.end(),
                                  [&](const platform::Rectangle& p) { return !p.intersection(box).isEmpty(); });
      if (covered == placed.end()) break;
      // A placed label from 100 to 120 and a box starting at 110 give 120 + 2 - 110 = 12, so the
      // box then starts at 122.
      float dy = covered->bottom() + LABEL_GAP - box.top();
      if (box.bottom() + dy > _labelRectangle.bottom()) dy = covered->top() - LABEL_GAP - box.bottom();
      l->shiftOnScreen(0, dy);
      // The local box follows the shift, so the next try and later labels test the new position.
      box.y += dy;
    }
    placed.push_back(box);
  }
}

void GhostCarController::recordForced() {
  if (_recorder) _recorder->recordStep();
}

void GhostCarController::stopRecording() {
  if (_recorder) _recorder->stopRecording();
}

nlohmann::json GhostCarController::getRecordAsObject() const {
  return _recorder ? _recorder->getRecordAsObject() : nlohmann::json::object();
}

// Rebuilds the list from the JSON form, so the caller's copy doesn't depend on the recorder.
std::unique_ptr<GhostCarStepList> GhostCarController::getRecordedCar() const {
  const nlohmann::json o = getRecordAsObject();
  return std::make_unique<GhostCarStepList>(&o);
}

// A second call finds empty lists and no recorder, so the destructor can follow an explicit
// dispose.
void GhostCarController::dispose() {
  if (_recorder) _recorder->dispose();
  _recorder.reset();
  for (auto& p : _players) p->dispose();
  _players.clear();
  for (auto& l : _labels) l->dispose();
  _labels.clear();
  _car = nullptr;
}
