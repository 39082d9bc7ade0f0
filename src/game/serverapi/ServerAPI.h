#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventDispatcher.h"
#include "serverapi/KestrunRequest.h"

class SimpleItem;
class StylesModel;
class TicketLoader;
class TrackFinisher;

// The game-server client: every operation goes through doRequest, which adds
// "clientversion" and queues a KestrunRequest. Queued requests run one at a
// time in the order issued; a request that is not silent raises
// "ca_isloading" when it becomes current and "ca_finishedloading" follows
// once the queue has run empty.
class ServerAPI : public platform::EventDispatcher {
 public:
  static constexpr const char* IS_LOADING = "ca_isloading";
  static constexpr const char* FINISHED_LOADING = "ca_finishedloading";
  static constexpr int DEFAULT_IDLE_TIMEOUT_MS = 10000;

  using Callback = KestrunRequest::Callback;
  using ErrorCallback = KestrunRequest::ErrorCallback;

  // Creates the instance on the first call; every call stores the settings.
  // requestTimeout is accepted and has no effect (each try of a request has
  // its idle time-out and the total deadline of setReplyBounds).
  static void init(const std::string& fullServerURL, const std::string& apiKey, int clientVersion, int requestRetry,
                   int requestTimeout);
  static ServerAPI* Instance();
  static void destroyInstance();  // tests and shutdown
  ~ServerAPI() override;

  void doRequest(const std::string& path, nlohmann::json params, Callback callback, ErrorCallback errorCallback,
                 const std::string& method = "POST", bool silentLoading = false,
                 int idleTimeout = DEFAULT_IDLE_TIMEOUT_MS, bool instant = false);

  const std::string& host() const { return _host; }
  const std::string& apiKey() const { return _apiKey; }
  int clientVersion() const { return _clientVersion; }
  const std::string& playerId() const { return _playerId; }
  void setPlayerId(const std::string& id) { _playerId = id; }
  const std::string& sessionId() const { return _sessionId; }
  void setSessionId(const std::string& id) { _sessionId = id; }
  void setSlowConnection(int ms) { _slowConnectionMs = ms; }
  // Bounds of each try of the queued requests: the total deadline (ms, 0 =
  // none) and the most body bytes, received or inflated.
  void setReplyBounds(int totalTimeoutMs, std::size_t maxReplyBytes) {
    _totalTimeoutMs = totalTimeoutMs;
    _maxReplyBytes = maxReplyBytes;
  }
  TicketLoader& ticketLoader() { return *_ticketLoader; }
  TrackFinisher& trackFinisher() { return *_trackFinisher; }
  std::size_t queueLength() const { return _queue.size(); }

  // The address of a session-path operation.
  std::string playerPath(const std::string& name) const;
  // The default error callback: logs "error on request:".
  static void genError(const nlohmann::json& error = nullptr);
  static ErrorCallback genErrorCB();

  // --- operations outside the session path ---
  void ping(Callback callback, ErrorCallback errorCallback, bool instant = false);
  void registerPlayerModel(const std::string& registrationPassword, Callback callback);
  void loginPlayerModel(const std::string& password, Callback callback, ErrorCallback errorCB);
  void adwatch(const std::string& context);
  void getGlobalLeaderboard(Callback callback);

  // --- player, account and social ---
  void getMyModel(Callback callback, bool silent = false);
  void getPlayerModel(const std::string& playerId, Callback callback);
  void searchPlayer(const std::string& playerName, int maxResults, Callback callback);
  void changePlayerName(const std::string& name, Callback callback);
  void setPlayer(const std::string& lang, const std::optional<std::string>& token);
  // `proof`: the game service's proof of the account, sent as "proof" beside "id".
  void setGameserviceId(const std::string& id, const std::string& serviceName, Callback callback,
                        const std::string& proof = {});
  void restoreAccount(const std::string& id, Callback callback, const std::string& proof = {});
  void disconnectPlayer(Callback callback);
  void cheat(Callback callback);
  void addFriend(const std::string& friendId, Callback callback);
  void removeFriend(const std::string& friendId, Callback callback);
  void claimQuest(const std::string& questId, Callback callback);

  // --- start-up data ---
  void loadCarModel(const std::string& carDBId, Callback callback);
  void loadAvailableItems(Callback callback);
  void loadGameRules(Callback callback);
  void getAllTrackTypes(Callback callback);
  void loadBuildableTrackPartsConfig(Callback callback);
  void loadTrackModel(const std::string& trackId, int ghostCount, Callback callback, bool silent = false);
  void loadAvailableCars(Callback callback);

  // --- tickets and races ---
  void getRandomTicket(Callback callback, ErrorCallback errorCb, bool silent);
  void getTicket(const std::string& ticketId, Callback callback, ErrorCallback errorCB, bool silent);
  void getTicketForTrack(const std::string& trackId, Callback callback);
  void setCarForTicket(const std::string& ticketId, const std::string& carDBId, const std::vector<SimpleItem>& items,
                       Callback callback);
  void setTestCar(const std::string& carId, Callback callback);
  void getTutorialRace(Callback callback);
  void finishRaceTrack(const std::string& ticketId, double time, const std::string& carDbId,
                       const nlohmann::json& styles, Callback callback);
  void finishTutorial(const std::string& tutorialId, double time, const nlohmann::json& styles, Callback callback);
  void finishTutorialId(const std::string& id, Callback callback);
  void watchedAdAfterRace(const std::string& ticketId, Callback callback);
  void consumeItem(const std::string& itemId, Callback callback);

  // --- own track and purchases ---
  void collectTrackMoney(Callback callback);
  void upgradeRaceTrack(Callback callback);
  void buyTrackPart(const std::string& partId, int segmentIndex, Callback callback);
  void buyCar(const std::string& carId, Callback callback);
  void upgradeCarPart(const std::string& carDbId, const std::string& partType, Callback callback,
                      ErrorCallback errorCB = nullptr);
  void buyItem(const std::string& itemId, Callback callback);
  void skipTrack(Callback callback);
  void hurryMaintenance(const std::string& carDBId, bool payPremium, Callback callback);
  void getAdReward(Callback callback);

  // --- chat ---
  void getChatMessages(const std::string& lang, double startts, Callback callback);
  void sendChatMessage(const std::string& message, const std::string& lang, Callback callback);

 private:
  ServerAPI();
  void processQueue();
  void fireCurrent();
  void onCurrentDone();

  std::string _host;
  std::string _apiKey;
  int _clientVersion = 3;
  int _maxRetries = 3;
  std::string _playerId;
  std::string _sessionId;
  int _slowConnectionMs = 0;
  int _totalTimeoutMs = KestrunRequest::DEFAULT_TOTAL_TIMEOUT_MS;
  std::size_t _maxReplyBytes = platform::HttpRequest::DEFAULT_MAX_BODY_BYTES;
  std::unique_ptr<TicketLoader> _ticketLoader;
  std::unique_ptr<TrackFinisher> _trackFinisher;
  std::shared_ptr<KestrunRequest> _current;
  std::deque<std::shared_ptr<KestrunRequest>> _queue;
  std::unordered_set<std::shared_ptr<KestrunRequest>> _instant;
  platform::DelayedCallId _slowDelay = 0;
};
