#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RaceServerResult;

// The game-server operations a race uses. The server client implements it
// (request envelope, queue, re-sends); tests record the calls.
class IRaceServer {
 public:
  using Reply = std::function<void(const nlohmann::json& reply)>;
  virtual ~IRaceServer() = default;

  // "finishrace" {"mytime", "styles", "ticketid", "carid"}, silent; the
  // recording is uploaded in batches once the reply names a ghost id.
  virtual void sendFinish(const std::string& ticketId, double time, const std::string& carDbId,
                          const nlohmann::json& ghost, const nlohmann::json& styles) = 0;
  // "finishtutorial" {"ticketid", "mytime", "styles"}, not silent.
  virtual void sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& styles) = 0;
  // Hands over the finish reply, parsed once into its models, at once when
  // it is there, else when it comes; none without a server client.
  virtual void tellMeWhenItsDone(std::function<void(std::shared_ptr<RaceServerResult> result)> cb) = 0;
  // "finishtutorialid" {"id"}, silent, reply ignored.
  virtual void finishTutorialId(const std::string& id) = 0;
  // "watchedadafterrace" {"ticketid"}, not silent.
  virtual void watchedAdAfterRace(const std::string& ticketId, Reply cb) = 0;
  // "consume" {"itemid"}, silent; the reply carries "success".
  virtual void consumeItem(const std::string& itemId, Reply cb) = 0;
  // Reloads one car definition; done runs once it is in place.
  virtual void reloadCar(const std::string& carDbId, std::function<void()> done) = 0;
};
