/*
 * Sends the race result once and then waits for the server's reply. Without the bonus option the
 * report goes on entering the finish; with it, sending is put off until the winning animation has
 * ended and the video offer is settled. Paths other than an own track end in finishRace, which
 * sends whatever is still unsent and passes the reply to the result hook.
 */
#include "controller/finish/RaceFinishReport.h"

#include "controller/finish/IRaceAds.h"
#include "controller/finish/IRaceServer.h"
#include "controller/view/IRacePopups.h"
#include "core/logging/Logger.h"

RaceFinishReport::RaceFinishReport(Race race, IRaceServer& server, IRaceAds* ads, IRacePopups* popups, Hooks hooks)
    : _race(std::move(race)), _server(server), _ads(ads), _popups(popups), _hooks(std::move(hooks)) {}

RaceFinishReport::~RaceFinishReport() { *_alive = false; }

void RaceFinishReport::onEnter() {
  if (!_race.adBonusOption) sendReport();
}

void RaceFinishReport::onWinningAnimationEnd() {
  // An own track has no server result to wait for, so the race is left directly.
  if (_race.kind == TrackKind::Own) {
    if (_hooks.leaveRace) _hooks.leaveRace();
    return;
  }
  // If one condition fails, finishRace below sends the report held back on entry, for example when
  // the player already owns the double coins item.
  if (_race.adBonusOption && _ads && _popups && _ads->canShowVideo() && _ads->hasAdViewsLeft("race") &&
      !_race.ownsDoubleCoinsItem) {
    // The report holds the only owning pointer, so this one expires with it. Callbacks test it
    // before they touch a member.
    std::weak_ptr<bool> alive = _alive;
    _popups->showWatchAdForRaceBonus(
        [this, alive] {
          if (alive.expired()) return;
          _waitingForVideo = true;
          _ads->playVideo(
              "race",
              [this, alive] {
                if (!alive.expired()) onVideoRewarded();
              },
              [this, alive] {
                if (alive.expired()) return;
                // Closed early or failed: the result still goes, without the bonus.
                _waitingForVideo = false;
                Logger::Log("race bonus video ended without reward; finishing without bonus");
                finishRace();
              });
        },
        [this, alive] {
          if (!alive.expired()) finishRace();
        });
    return;
  }
  finishRace();
}

void RaceFinishReport::onVideoRewarded() {
  _waitingForVideo = false;
  std::weak_ptr<bool> alive = _alive;
  // The report goes out from the reply, so the server has handled the watched video before the
  // finish arrives.
  _server.watchedAdAfterRace(_race.ticketId, [this, alive](const nlohmann::json&) {
    if (alive.expired()) return;
    sendReport();
    finishRace();
  });
}

void RaceFinishReport::sendReport() {
  if (_reportSent) return;
  // Set before the hooks and server calls, so a call back into this method cannot send twice.
  _reportSent = true;
  const nlohmann::json styles = _hooks.styles ? _hooks.styles() : nlohmann::json::object();
  switch (_race.kind) {
    case TrackKind::Own:
      break;
    case TrackKind::Tutorial:
      _server.sendFinishTutorial(_race.tutorialId, _race.raceTime, styles);
      if (_hooks.tutorialFinished) _hooks.tutorialFinished(_race.tutorialId);
      _server.finishTutorialId(_race.tutorialId);
      break;
    case TrackKind::Normal:
      _server.sendFinish(_race.ticketId, _race.raceTime, _race.carDbId,
                         _hooks.recordedGhost ? _hooks.recordedGhost() : nlohmann::json::object(), styles);
      break;
  }
}

void RaceFinishReport::finishRace() {
  // Keeps a second call from registering another result callback.
  if (_finishing) return;
  _finishing = true;
  sendReport();
  std::weak_ptr<bool> alive = _alive;
  _server.tellMeWhenItsDone([this, alive](std::shared_ptr<RaceServerResult> result) {
    if (alive.expired()) return;
    if (_hooks.onResult) _hooks.onResult(std::move(result));
  });
}
