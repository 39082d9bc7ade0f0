#pragma once
#include "controller/finish/IRaceServer.h"

// The race's server operations on the game-server client: the finish and
// its result through the track finisher, the ghost upload, and the car reload
// through the game catalogue's car loader.
class RaceServer : public IRaceServer {
 public:
  void sendFinish(const std::string& ticketId, double time, const std::string& carDbId, const nlohmann::json& ghost,
                  const nlohmann::json& styles) override;
  void sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& styles) override;
  void tellMeWhenItsDone(std::function<void(std::shared_ptr<RaceServerResult> result)> cb) override;
  void finishTutorialId(const std::string& id) override;
  void watchedAdAfterRace(const std::string& ticketId, Reply cb) override;
  void consumeItem(const std::string& itemId, Reply cb) override;
  void reloadCar(const std::string& carDbId, std::function<void()> done) override;
};
