/*
 * Ends the race and carries its outcome to the results. Entering stops the recording and the
 * clock, checks that the finish is real, then builds a report whose hooks read the styles and the
 * ghost record when called. The end of the winning animation reaches the report through
 * onSuccessfulEnd. The server's reply comes back through onResult, which passes on the new player,
 * track and car before it requests the results state. Both check current() first, as they can
 * arrive after the state was left; without a server the race leaves for the main menu.
 */
#include "statemachines/race/FinishState.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "controller/RaceTimeController.h"
#include "controller/car/CarWorldGuard.h"
#include "controller/car/StylesController.h"
#include "controller/finish/RaceFinishReport.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/IRaceTrackView.h"
#include "core/logging/Logger.h"
#include "helper/Helper.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/FinishedParamsModel.h"
#include "model/FinishedRaceData.h"
#include "model/PlayerModel.h"
#include "model/RaceTrackGhostData.h"
#include "model/RaceTutorial.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "serverapi/RaceServerResult.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"
#include "statemachines/tirestate/TireStateMachine.h"

namespace {
// The fastest run among the track's ghosts, as the race was dealt.
std::optional<double> fastestGhost(const TrackModel& track) {
  // Ghosts with a NaN or infinite time are passed over: times of 31.2, NaN and 29.8 give 29.8.
  // With no usable ghost the result is empty.
  std::optional<double> best;
  for (const auto& g : track.ghostCars())
    if (g && std::isfinite(g->myTime()) && (!best || g->myTime() < *best)) best = g->myTime();
  return best;
}
}  // namespace

FinishState::FinishState(IRaceMachine& machine) : RaceStateBase(machine) {}
// Defined here because the header only forward-declares RaceFinishReport, and unique_ptr needs the
// complete type to delete it.
FinishState::~FinishState() = default;

void FinishState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  RaceEnvironment& e = env();
  SharedIngameData& d = *_data;
  ControllerCollection& cc = *d.controllerCollection;
  if (d.tireStateMachine) {
    d.tireStateMachine->shutDown();
    d.tireStateMachine.reset();
  }
  if (auto* ghosts = cc.ghostCarController()) {
    ghosts->recordForced();
    ghosts->stopRecording();
  }
  if (auto* cinema = d.raceTrackCinema.get()) {
    cinema->setFollowObject(nullptr);
    if (cinema->raceTrackView()) cinema->raceTrackView()->createFinishedAnimation();
  }
  cc.raceTimeController()->toggleClock(false);
  if (d.raceTrackCinema) d.raceTrackCinema->playCarFinishedAnimation();
  d.finished = true;

  // Read once, after the clock is stopped, so that the place, the report and the results all use
  // the same time.
  _raceTime = cc.raceTimeController()->raceTime();
  // A finish the simulation did not really reach (a pose gone to NaN
  // overlaps every sensor) must not send a result or a ghost.
  if (!d.carModel || !CarWorldGuard::poseIsFinite(*d.carModel) || !std::isfinite(_raceTime) || _raceTime <= 0) {
    Logger::LogError("race: finish refused, the car's pose or the race time is not a number; leaving the race");
    request(RaceTransitions::GAME_MAIN);
    return;
  }
  TrackModel* track = d.raceTrackModel();
  // The estimated place among the stored ghosts; the track's ghost list is
  // left as it is (no provisional entry stays behind).
  _position = track ? track->getEstimatedPosition(_raceTime) : 1;

  auto player = e.player ? e.player() : nullptr;
  // Both ids must be present before they are compared, so a track without an owner never counts as
  // the player's own.
  const bool ownTrack = player && track && track->owner() && player->id() && *track->owner() == *player->id();
  const auto& ticket = d.racingStateData->ticket;
  RaceFinishReport::Race race;
  // Own comes before Tutorial: a tutorial race on the player's own track is reported as Own,
  // though its tutorialId is still filled in below.
  race.kind = ownTrack                         ? RaceFinishReport::TrackKind::Own
              : (ticket && ticket->tutorial()) ? RaceFinishReport::TrackKind::Tutorial
                                               : RaceFinishReport::TrackKind::Normal;
  race.ticketId = d.ticketId();
  if (ticket && ticket->tutorial()) race.tutorialId = ticket->tutorial()->id().value_or("");
  const auto& def = d.carModel->carDefinition();
  race.carDbId = def && def->dbId() ? *def->dbId() : "";
  race.adBonusOption = ticket && ticket->adBonusOption();
  // Kept in the state so that the report and the results speak of the same item, even when the
  // server's reply replaces the player in between.
  _doubleCoinsItem = player ? player->getDoubleCoinsItem() : nullptr;
  race.ownsDoubleCoinsItem = _doubleCoinsItem != nullptr;
  race.raceTime = _raceTime;

  RaceFinishReport::Hooks hooks;
  auto styles = cc.stylesController() ? cc.stylesController()->styles() : nullptr;
  hooks.styles = [styles] { return styles ? styles->getAsObject() : nlohmann::json::object(); };
  GhostCarController* ghosts = cc.ghostCarController();
  hooks.recordedGhost = [ghosts] { return ghosts ? ghosts->getRecordAsObject() : nlohmann::json::object(); };
  hooks.tutorialFinished = [player](const std::string& id) {
    if (player) player->finishedTutorialIds().push_back(id);
  };
  hooks.onResult = [this](std::shared_ptr<RaceServerResult> r) { onResult(r); };
  RaceServices services = e.services;
  // The services are captured by copy, so leaving the race does not go through this object.
  hooks.leaveRace = [services] { services.request(RaceTransitions::GAME_MAIN); };
  if (e.server) {
    _report = std::make_unique<RaceFinishReport>(race, *e.server, e.ads, e.popups, hooks);
    _report->onEnter();
  }
  registerForUpdates();
  e.services.sound("FINISH_SHORT");
  e.services.music("FINISH");
  if (e.playWinningAnimation) {
    // The report has to exist before this call, because the animation may end at once and
    // onSuccessfulEnd then needs it.
    e.playWinningAnimation(_position, ownTrack, [this] { onSuccessfulEnd(); });
  } else {
    onSuccessfulEnd();
  }
}

void FinishState::onSuccessfulEnd() {
  if (!current()) return;
  if (_report) {
    _report->onWinningAnimationEnd();
  } else {
    request(RaceTransitions::GAME_MAIN);
  }
}

void FinishState::onResult(const std::shared_ptr<RaceServerResult>& result) {
  if (!current()) return;
  RaceEnvironment& e = env();
  if (e.racePromoted) e.racePromoted();
  // A null result leads to the main menu without a results screen; racePromoted has already been
  // called by then.
  if (!result) {
    request(RaceTransitions::GAME_MAIN);
    return;
  }
  // The reply's models go on as the server client built them.
  auto data = std::make_shared<FinishedRaceData>();
  if (result->updatedTrack) {
    data->track = result->updatedTrack;
    // The server's track holds only runs whose upload is complete; the one
    // it has just kept (it names a ghost id for it) belongs on the board.
    if (result->ghostId) putOwnRun(*data->track);
    if (e.trackUpdated) e.trackUpdated(data->track);
  } else if (_data->racingStateData->ticket) {
    // No track comes back from a tutorial race: the results count their
    // stars against the raced track's parts.
    data->track = _data->racingStateData->ticket->track();
  }
  const std::shared_ptr<PlayerModel>& newPlayer = result->newPlayerModel;
  if (newPlayer && e.setPlayer) e.setPlayer(newPlayer);
  if (result->carDefinition && e.carUpdated) e.carUpdated(result->carDefinition);
  // Without earnings in the reply the results get default params instead of null, which the
  // timeDiff check below also relies on.
  data->finishParams = result->raceEarnings ? result->raceEarnings : std::make_shared<FinishedParamsModel>();
  if (auto* sc = _data->controllerCollection->stylesController()) data->styles = sc->styles();
  // Scaled by 1000 and rounded down, so 31.2345 becomes 31234, while runTime keeps the unrounded
  // value.
  data->newBestTime = std::floor(_raceTime * 1000.0);
  data->runTime = _raceTime;
  // The time to beat comes from the ticket's track, not from the updated one, which may already
  // hold the run just driven.
  if (const auto& ticket = _data->racingStateData->ticket; ticket && ticket->track())
    data->previousBestTime = fastestGhost(*ticket->track());
  data->doubleCoinsItem = _doubleCoinsItem;
  if (e.achievement) {
    if (data->finishParams->timeDiff() == 0.0) e.achievement("firstplace");
    if (_data->racingStateData->ticket && _data->racingStateData->ticket->boost()) e.achievement("boosttrack");
  }
  // With no new player an empty id is passed, which asks for a random ticket.
  if (e.preloadTicket) e.preloadTicket(newPlayer ? newPlayer->randomTicketId() : std::nullopt);
  request(RaceTransitions::ON_RACE_RESULTS, data);
}

// Adds the run just driven to the track as a ghost of the current player. Without a player id
// nothing is added; without a recorder the ghost is an empty object, and a missing name leaves its
// key out.
void FinishState::putOwnRun(TrackModel& track) {
  auto player = env().player ? env().player() : nullptr;
  if (!player || !player->id()) return;
  GhostCarController* ghosts = _data->controllerCollection->ghostCarController();
  nlohmann::json run = {{"ghost", ghosts ? ghosts->getRecordAsObject() : nlohmann::json::object()},
                        {"mytime", _raceTime},
                        {"playerid", *player->id()},
                        {"createdTS", Helper::getTimeInSeconds()}};
  if (player->playername()) run["playername"] = *player->playername();
  track.putPlayerRun(std::make_shared<RaceTrackGhostData>(run));
}

void FinishState::update(double dt) {
  if (!current()) return;
  // The car, its view and the ghosts keep moving during the winning animation. The car needs no
  // null check, since enter registers for updates only after testing it.
  _data->carModel->update(dt);
  if (_data->carView) _data->carView->update(dt);
  if (auto* ghosts = _data->controllerCollection->ghostCarController()) ghosts->updateGhostCars(dt);
}

void FinishState::exit() {
  // This also runs after a refused finish, where no animation was started, so the hook must cope
  // with having nothing to stop.
  if (env().stopWinningAnimation) env().stopWinningAnimation();
  RaceStateBase::exit();
}
