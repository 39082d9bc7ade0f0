#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GhostCarStepList;
class GhostCarUploader;
class RaceServerResult;

// Sends a race's finish and holds the reply until the finish state asks.
class TrackFinisher {
 public:
  using Finished = std::function<void(std::shared_ptr<RaceServerResult>)>;
  TrackFinisher();
  ~TrackFinisher();
  void sendFinish(const std::string& ticketId, double time, const std::string& carDbId, const GhostCarStepList& ghost,
                  const nlohmann::json& style);
  void sendFinishTutorial(const std::string& tutorialId, double time, const nlohmann::json& style);
  void tellMeWhenItsDone(Finished onFinished);
  const std::shared_ptr<RaceServerResult>& result() const { return _result; }

 private:
  void onReply(const nlohmann::json& reply, int serial);
  std::shared_ptr<RaceServerResult> _result;
  std::shared_ptr<GhostCarUploader> _uploader;
  Finished _waiting;
  int _serial = 0;  // replies of an earlier finish are ignored
};
