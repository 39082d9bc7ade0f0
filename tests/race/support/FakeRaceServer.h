#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controller/finish/IRaceAds.h"
#include "controller/finish/IRaceServer.h"
#include "controller/view/IRacePopups.h"
#include "serverapi/RaceServerResult.h"

// Records every request as {"op": name, ...fields} and answers on demand.
class FakeRaceServer : public IRaceServer {
 public:
  std::vector<nlohmann::json> requests;
  // A single slot: asking again before the reply arrives replaces the earlier callback.
  std::function<void(std::shared_ptr<RaceServerResult>)> pendingFinish;
  // May be changed by a test up to the call of answerFinish(), which is when it gets parsed.
  nlohmann::json finishReply = {{"loot", {{"timeDiff", 0}}}, {"player", nlohmann::json::object()}};
  // The reply as the server client parses it, once it has arrived; none for
  // a finish without result.
  std::shared_ptr<RaceServerResult> finishResult;
  bool replyArrived = false;
  // Kept in the order of the requests, which answer() relies on to find the oldest.
  std::vector<std::pair<std::string, Reply>> pendingReplies;  // op -> callback

  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r["op"]);
    return out;
  }

  void sendFinish(const std::string& ticketId, double time, const std::string& carDbId, const nlohmann::json& ghost,
                  const nlohmann::json& styles) override {
    requests.push_back({{"op", "finishrace"},
                        {"ticketid", ticketId},
                        {"mytime", time},
                        {"carid", carDbId},
                        {"styles", styles},
                        {"ghost", ghost}});
  }
  void sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& styles) override {
    requests.push_back({{"op", "finishtutorial"}, {"ticketid", tutorialId}, {"mytime", time}, {"styles", styles}});
  }
  void tellMeWhenItsDone(std::function<void(std::shared_ptr<RaceServerResult>)> cb) override {
    // Covers both orders: a reply that is already there is passed on at once, otherwise the
    // callback waits for answerFinish().
    if (replyArrived) {
      cb(finishResult);
    } else {
      pendingFinish = std::move(cb);
    }
  }
  void answerFinish(bool withResult = true) {
    // Set before the callback runs, so code that asks again from inside it is answered immediately
    // instead of being stored.
    replyArrived = true;
    finishResult = withResult ? RaceServerResult::fromReply(finishReply) : nullptr;
    // With nobody waiting yet this does nothing, and the stored result serves a later
    // tellMeWhenItsDone().
    if (auto cb = std::move(pendingFinish)) cb(finishResult);
  }
  void finishTutorialId(const std::string& id) override {
    requests.push_back({{"op", "finishtutorialid"}, {"id", id}});
  }
  void watchedAdAfterRace(const std::string& ticketId, Reply cb) override {
    requests.push_back({{"op", "watchedadafterrace"}, {"ticketid", ticketId}});
    pendingReplies.emplace_back("watchedadafterrace", std::move(cb));
  }
  void consumeItem(const std::string& itemId, Reply cb) override {
    requests.push_back({{"op", "consume"}, {"itemid", itemId}});
    pendingReplies.emplace_back("consume", std::move(cb));
  }
  void reloadCar(const std::string& carDbId, std::function<void()> done) override {
    requests.push_back({{"op", "getcar"}, {"id", carDbId}});
    // The caller's callback takes no argument, so it is wrapped to fit the queue, and the content
    // of the reply is ignored.
    pendingReplies.emplace_back("getcar", [done](const nlohmann::json&) { done(); });
  }
  // Answers the oldest pending request of that operation.
  bool answer(const std::string& op, const nlohmann::json& reply = nlohmann::json::object()) {
    for (auto it = pendingReplies.begin(); it != pendingReplies.end(); ++it) {
      if (it->first == op) {
        // The callback is moved out and its entry erased before it is called, because it may send
        // another request. That would grow the vector and invalidate the iterator, and the entry
        // must not be answered twice.
        auto cb = std::move(it->second);
        pendingReplies.erase(it);
        cb(reply);
        return true;
      }
    }
    // Lets a test assert that such a request was really pending. With just a "getcar" waiting,
    // answering "consume" returns false and leaves the queue as it was.
    return false;
  }
};

class FakeRaceAds : public IRaceAds {
 public:
  bool canShow = true;
  bool viewsLeft = true;
  // Set by playVideo(). The test calls one of them to end the video with or without a reward;
  // playing again replaces both.
  std::function<void()> rewarded, notRewarded;
  int plays = 0;
  bool canShowVideo() const override { return canShow; }
  bool hasAdViewsLeft(const std::string&) const override { return viewsLeft; }
  void playVideo(const std::string&, std::function<void()> r, std::function<void()> n) override {
    ++plays;
    rewarded = std::move(r);
    notRewarded = std::move(n);
  }
};

// Keeps the callbacks of the popup shown last, so a test presses its buttons.
class FakeRacePopups : public IRacePopups {
 public:
  std::string shown;
  std::vector<std::string> history;
  // Callbacks that a popup doesn't use keep their value from an earlier one: after a rescue popup
  // followed by a pause, rescue still holds the old function. Check shown before calling one.
  Callback giveUp, rescue, shoppingDone, closed, yes, no;
  std::string rescueItemId;
  int rescueStack = 0;

  void showPause(Callback g, Callback c) override { set("pause", g, c); }
  void showRescue(const std::string& id, int stack, Callback g, Callback r, Callback c) override {
    set("rescue", g, c);
    rescue = std::move(r);
    rescueItemId = id;
    rescueStack = stack;
  }
  void showPurchaseRescue(Callback g, Callback s, Callback c) override {
    set("purchaserescue", g, c);
    shoppingDone = std::move(s);
  }
  void showTimeout(Callback g, Callback c) override { set("timeout", g, c); }
  void showWatchAdForRaceBonus(Callback y, Callback n) override {
    // Doesn't go through set(), because this popup has no give-up or close button; giveUp and
    // closed stay as they were.
    shown = "watchad";
    history.push_back(shown);
    yes = std::move(y);
    no = std::move(n);
  }

 private:
  void set(const std::string& name, Callback g, Callback c) {
    shown = name;
    history.push_back(name);
    giveUp = std::move(g);
    closed = std::move(c);
  }
};
