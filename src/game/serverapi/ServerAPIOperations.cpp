// The game server's operations as the client uses them: each a thin call of
// doRequest naming the path, the body keys and the flags.
#include "core/logging/Logger.h"
#include "model/SimpleItem.h"
#include "serverapi/ReplyLimits.h"
#include "serverapi/ServerAPI.h"

using nlohmann::json;
using RL = ReplyLimits;

// --- outside the session path ---

void ServerAPI::ping(Callback callback, ErrorCallback errorCallback, bool instant) {
  // With instant set, the request starts at once beside the queue, so it can run while a queued
  // one is stuck; it then raises no connection notice even without an errorCallback.
  doRequest("/ping", json::object(), std::move(callback), std::move(errorCallback), "GET", true,
            DEFAULT_IDLE_TIMEOUT_MS, instant);
}

void ServerAPI::registerPlayerModel(const std::string& registrationPassword, Callback callback) {
  // The password sent here is the client's registration password; the account's own comes back in
  // the reply. Passing an error callback, even one that just logs, turns off the connection
  // notice, and the caller's callback is not told of the failure.
  doRequest("/auth/register", json{{"password", registrationPassword}}, std::move(callback),
            [](const json&) { Logger::Log("error registering"); });
}

void ServerAPI::loginPlayerModel(const std::string& password, Callback callback, ErrorCallback errorCB) {
  // No bounds check wraps this reply. A null errorCB falls back to the default logging plus the
  // connection notice.
  doRequest("/auth/login", json{{"password", password}}, std::move(callback), std::move(errorCB));
}

void ServerAPI::adwatch(const std::string& context) {
  // Takes the player from _playerId in the body, as the path holds no session id; set the player
  // id before calling.
  doRequest("/watch", json{{"id", _playerId}, {"context", context}}, nullptr, nullptr);
}

void ServerAPI::getGlobalLeaderboard(Callback callback) {
  // The list check fits both reply forms, a bare array or an object of arrays, at up to 5000
  // entries per array. It runs silently, so it does not raise the loading event itself.
  doRequest("/leaderboard/get", json::object(), RL::bounded("leaderboard", RL::list, std::move(callback)), nullptr,
            "POST", true);
}

// --- player, account and social ---

void ServerAPI::getMyModel(Callback callback, bool silent) {
  // The session id in the path tells the server whose model is meant, so the body names no player.
  // playerPath reads that id at the call: a request already queued keeps the old one after
  // setSessionId.
  doRequest(playerPath("get"), json::object(), RL::bounded("player", RL::player, std::move(callback)), nullptr, "POST",
            silent);
}

void ServerAPI::getPlayerModel(const std::string& playerId, Callback callback) {
  // The path still carries the caller's own session; the player asked for is named by "id". The
  // reply meets the same bounds as getMyModel.
  doRequest(playerPath("getplayer"), json{{"id", playerId}}, RL::bounded("player", RL::player, std::move(callback)),
            nullptr);
}

void ServerAPI::searchPlayer(const std::string& playerName, int maxResults, Callback callback) {
  // maxResults is a request to the server; the client does not hold the reply to it, just to the
  // general list bound of 5000.
  doRequest(playerPath("findplayer"), json{{"name", playerName}, {"maxResults", maxResults}},
            RL::bounded("findplayer", RL::list, std::move(callback)), nullptr);
}

void ServerAPI::changePlayerName(const std::string& name, Callback callback) {
  doRequest(playerPath("name"), json{{"name", name}}, std::move(callback), nullptr);
}

void ServerAPI::setPlayer(const std::string& lang, const std::optional<std::string>& token) {
  // "pushtoken" is sent in either case, as null when there is no token, so the body keeps the same
  // keys. Both branches are wrapped in json because the conditional needs one common type.
  json body{{"lang", lang}, {"pushtoken", token ? json(*token) : json(nullptr)}};
  doRequest(playerPath("set"), std::move(body), nullptr, nullptr, "POST", true);
}

void ServerAPI::setGameserviceId(const std::string& id, const std::string& serviceName, Callback callback,
                                 const std::string& proof) {
  // An omitted proof goes out as an empty string, not as a missing key. Silent requests still wait
  // their turn in the queue; they merely skip the loading event.
  doRequest(playerPath("setgameservice"), json{{"id", id}, {"name", serviceName}, {"proof", proof}},
            std::move(callback), nullptr, "POST", true);
}

void ServerAPI::restoreAccount(const std::string& id, Callback callback, const std::string& proof) {
  // Unlike setGameserviceId, this sends no service name, just the id and its proof.
  doRequest(playerPath("restorewithgameservice"), json{{"id", id}, {"proof", proof}}, std::move(callback), nullptr,
            "POST", true);
}

void ServerAPI::disconnectPlayer(Callback callback) {
  // The empty body is enough, since the session in the path identifies the player; doRequest still
  // adds "clientversion".
  doRequest(playerPath("disconnectplayer"), json::object(), std::move(callback), nullptr, "POST", true);
}

void ServerAPI::cheat(Callback callback) {
  doRequest(playerPath("cheat"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::addFriend(const std::string& friendId, Callback callback) {
  doRequest(playerPath("addfriend"), json{{"id", friendId}}, std::move(callback), nullptr);
}

void ServerAPI::removeFriend(const std::string& friendId, Callback callback) {
  doRequest(playerPath("removefriend"), json{{"id", friendId}}, std::move(callback), nullptr);
}

void ServerAPI::claimQuest(const std::string& questId, Callback callback) {
  // The key is "questid" here, while the friend calls above use plain "id"; the keys are part of
  // the exchange with the server and cannot be unified on this side alone.
  doRequest(playerPath("claimquest"), json{{"questid", questId}}, std::move(callback), nullptr);
}

// --- start-up data ---

void ServerAPI::loadCarModel(const std::string& carDBId, Callback callback) {
  // Checks the single car with the function that also checks each entry of loadAvailableCars, so
  // both paths share the limit of 100 per list.
  doRequest(playerPath("getcar"), json{{"id", carDBId}}, RL::bounded("getcar", RL::car, std::move(callback)), nullptr);
}

void ServerAPI::loadAvailableItems(Callback callback) {
  doRequest(playerPath("getavailableitems"), json::object(),
            RL::bounded("getavailableitems", RL::items, std::move(callback)), nullptr);
}

void ServerAPI::loadGameRules(Callback callback) {
  // Passes the reply on without a count check, unlike the other loads in this group.
  doRequest(playerPath("getrules"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::getAllTrackTypes(Callback callback) {
  doRequest(playerPath("getalltracktypes"), json::object(),
            RL::bounded("getalltracktypes", RL::trackTypes, std::move(callback)), nullptr);
}

void ServerAPI::loadBuildableTrackPartsConfig(Callback callback) {
  // This bounds the number of part kinds in the catalogue. How many parts one track may hold is
  // worked out separately, from the kinds' maxamounts, when a track reply is checked.
  doRequest(playerPath("getavailabletrackparts"), json::object(),
            RL::bounded("getavailabletrackparts", RL::trackPartKinds, std::move(callback)), nullptr);
}

void ServerAPI::loadTrackModel(const std::string& trackId, int ghostCount, Callback callback, bool silent) {
  // The part limit is computed when the reply arrives, from the catalogue the game context holds
  // at that moment; before a catalogue is there, the fixed 1000 applies. ghostCount does not
  // affect the check, which allows up to 100 ghosts.
  doRequest(playerPath("gettrack"), json{{"id", trackId}, {"ghostcount", ghostCount}},
            RL::bounded("gettrack", RL::track, std::move(callback)), nullptr, "POST", silent);
}

void ServerAPI::loadAvailableCars(Callback callback) {
  // One oversized car makes the whole reply fail, so the callback gets either the full list or
  // nothing from that reply.
  doRequest(playerPath("getavailablecars"), json::object(),
            RL::bounded("getavailablecars", RL::cars, std::move(callback)), nullptr);
}

// --- tickets and races ---

void ServerAPI::getRandomTicket(Callback callback, ErrorCallback errorCb, bool silent) {
  // The caller decides on both counts: an errorCb replaces the connection notice, and silent keeps
  // the loading event from being raised.
  doRequest(playerPath("getrandomticket"), json::object(), std::move(callback), std::move(errorCb), "POST", silent);
}

void ServerAPI::getTicket(const std::string& ticketId, Callback callback, ErrorCallback errorCB, bool silent) {
  doRequest(playerPath("getticketdata"), json{{"id", ticketId}}, std::move(callback), std::move(errorCB), "POST",
            silent);
}

void ServerAPI::getTicketForTrack(const std::string& trackId, Callback callback) {
  // The id sent is a track's, though the operation's path speaks of a player.
  doRequest(playerPath("getticketforplayer"), json{{"id", trackId}}, std::move(callback), nullptr);
}

void ServerAPI::setCarForTicket(const std::string& ticketId, const std::string& carDBId,
                                const std::vector<SimpleItem>& items, Callback callback) {
  // Starts as an explicit array so that an empty selection is sent as [] and not as null. Items
  // keep the order of the vector.
  json list = json::array();
  for (const SimpleItem& it : items) list.push_back(it.getAsObject());
  doRequest(playerPath("setcarforticket"), json{{"ticketid", ticketId}, {"dbid", carDBId}, {"items", list}},
            std::move(callback), nullptr, "POST", true);
}

void ServerAPI::setTestCar(const std::string& carId, Callback callback) {
  doRequest(playerPath("settestcar"), json{{"carid", carId}}, std::move(callback), nullptr, "POST", true);
}

void ServerAPI::getTutorialRace(Callback callback) {
  doRequest(playerPath("gettutorialrace"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::finishRaceTrack(const std::string& ticketId, double time, const std::string& carDbId,
                                const json& styles, Callback callback) {
  // carDbId travels as "carid" here, but as "dbid" in setCarForTicket and as "cardbid" in
  // upgradeCarPart, so bodies cannot be copied between these calls. time is sent as given, without
  // conversion.
  doRequest(playerPath("finishrace"),
            json{{"mytime", time}, {"styles", styles}, {"ticketid", ticketId}, {"carid", carDbId}}, std::move(callback),
            nullptr, "POST", true);
}

void ServerAPI::finishTutorial(const std::string& tutorialId, double time, const json& styles, Callback callback) {
  // The tutorial's id goes under "ticketid", the key finishRaceTrack uses for its ticket. Unlike
  // that call this one is not silent, so it raises the loading event.
  doRequest(playerPath("finishtutorial"), json{{"ticketid", tutorialId}, {"mytime", time}, {"styles", styles}},
            std::move(callback), nullptr);
}

void ServerAPI::finishTutorialId(const std::string& id, Callback callback) {
  // Sends just the id, with no time or styles, and runs silently; finishTutorial is the call that
  // reports a driven time.
  doRequest(playerPath("finishtutorialid"), json{{"id", id}}, std::move(callback), nullptr, "POST", true);
}

void ServerAPI::watchedAdAfterRace(const std::string& ticketId, Callback callback) {
  // Tied to one ticket and sent on the session path, whereas adwatch reports a context with the
  // player id.
  doRequest(playerPath("watchedadafterrace"), json{{"ticketid", ticketId}}, std::move(callback), nullptr);
}

void ServerAPI::consumeItem(const std::string& itemId, Callback callback) {
  doRequest(playerPath("consume"), json{{"itemid", itemId}}, std::move(callback), nullptr, "POST", true);
}

// --- own track and purchases ---

void ServerAPI::collectTrackMoney(Callback callback) {
  doRequest(playerPath("collecttrackmoney"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::upgradeRaceTrack(Callback callback) {
  doRequest(playerPath("upgradetrack"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::buyTrackPart(const std::string& partId, int segmentIndex, Callback callback) {
  // The index is forwarded unchecked, so a segment outside the track is left for the server to
  // answer.
  doRequest(playerPath("exchangetrackpart"), json{{"partid", partId}, {"segmentindex", segmentIndex}},
            std::move(callback), nullptr);
}

void ServerAPI::buyCar(const std::string& carId, Callback callback) {
  doRequest(playerPath("buycar"), json{{"id", carId}}, std::move(callback), nullptr);
}

void ServerAPI::upgradeCarPart(const std::string& carDbId, const std::string& partType, Callback callback,
                               ErrorCallback errorCB) {
  // Silent, and the one call in this group that accepts an error callback; leaving it out brings
  // back the default log line and the connection notice.
  doRequest(playerPath("upgradecarpart"), json{{"cardbid", carDbId}, {"upgradepart", partType}}, std::move(callback),
            std::move(errorCB), "POST", true);
}

void ServerAPI::buyItem(const std::string& itemId, Callback callback) {
  doRequest(playerPath("buyitem"), json{{"itemid", itemId}}, std::move(callback), nullptr);
}

void ServerAPI::skipTrack(Callback callback) {
  doRequest(playerPath("skiptrack"), json::object(), std::move(callback), nullptr);
}

void ServerAPI::hurryMaintenance(const std::string& carDBId, bool payPremium, Callback callback) {
  // payPremium is sent as a JSON boolean, present for false too, so the choice is explicit in each
  // request.
  doRequest(playerPath("hurrymaintenance"), json{{"id", carDBId}, {"premium", payPremium}}, std::move(callback),
            nullptr);
}

void ServerAPI::getAdReward(Callback callback) {
  doRequest(playerPath("getadreward"), json::object(), std::move(callback), nullptr);
}

// --- chat ---

void ServerAPI::getChatMessages(const std::string& lang, double startts, Callback callback) {
  // startts goes out as the double it came in as. The reply is bounded like the leaderboard: more
  // than 5000 messages and the callback is not run for it.
  doRequest(playerPath("getchatmessages"), json{{"lang", lang}, {"startts", startts}},
            RL::bounded("getchatmessages", RL::list, std::move(callback)), nullptr, "POST", true);
}

void ServerAPI::sendChatMessage(const std::string& message, const std::string& lang, Callback callback) {
  // Queued behind earlier requests, so messages leave in the order they were sent; being silent,
  // they do not raise the loading event.
  doRequest(playerPath("sendchatmessage"), json{{"message", message}, {"lang", lang}}, std::move(callback), nullptr,
            "POST", true);
}
