#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class IRaceServer;
class IRaceAds;
class IRacePopups;
class RaceServerResult;

// The finish report of one race: what is sent by the kind of track, when it
// is sent (at once, or after the bonus video), at most once, and how the
// finish goes on to the reply. A bonus video that ends without its reward
// still sends the result, without the bonus, so the finish never waits.
class RaceFinishReport {
 public:
  enum class TrackKind { Own, Tutorial, Normal };

  struct Race {
    TrackKind kind = TrackKind::Normal;
    std::string ticketId;
    std::string tutorialId;
    std::string carDbId;
    bool adBonusOption = false;
    bool ownsDoubleCoinsItem = false;
    double raceTime = 0.0;
  };

  struct Hooks {
    std::function<nlohmann::json()> styles;                    // the styles record's object
    std::function<nlohmann::json()> recordedGhost;             // the recording's copy
    std::function<void(const std::string&)> tutorialFinished;  // id to the player's list
    // The parsed reply; none when the finish has no result.
    std::function<void(std::shared_ptr<RaceServerResult> result)> onResult;
    std::function<void()> leaveRace;  // asks for "gsm_main"
  };

  RaceFinishReport(Race race, IRaceServer& server, IRaceAds* ads, IRacePopups* popups, Hooks hooks);
  ~RaceFinishReport();

  // On entering the finish: without the ad-bonus option the report goes now.
  void onEnter();
  // The winning animation has finished.
  void onWinningAnimationEnd();

  bool reportSent() const { return _reportSent; }
  bool waitingForVideo() const { return _waitingForVideo; }

 private:
  void sendReport();
  void finishRace();
  void onVideoRewarded();

  Race _race;
  IRaceServer& _server;
  IRaceAds* _ads;
  IRacePopups* _popups;
  Hooks _hooks;
  bool _reportSent = false;
  bool _finishing = false;
  bool _waitingForVideo = false;
  // Callbacks held by the server, the ads or a popup may outlive the report.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
