#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GhostCarStepList;
class KestrunRequest;

// Sends a recorded run in batches of steps, one batch after another, beside
// the request queue. The last batch (possibly empty) carries "final": true.
// A batch that gives up drops the rest silently. While it uploads the
// uploader keeps itself alive, so its owner may forget it; the server
// client's take-down ends every upload still going (stopAll).
class GhostCarUploader : public std::enable_shared_from_this<GhostCarUploader> {
 public:
  static constexpr int STEPS_PER_BATCH = 100;
  static constexpr int BATCH_TIMEOUT_MS = 20000;

  explicit GhostCarUploader(const GhostCarStepList& ghost, int stepsPerBatch = STEPS_PER_BATCH);
  ~GhostCarUploader();
  void startUpload(const std::string& trackId, const std::string& ghostId);
  void dispose();
  std::size_t batchCount() const { return _batches.size(); }
  bool uploading() const { return _request != nullptr; }
  // Disposes every upload still going, which frees each uploader nobody
  // else holds.
  static void stopAll();

 private:
  void sendNext();
  std::vector<nlohmann::json> _batches;  // each a JSON array of step objects
  std::string _trackId;
  std::string _ghostId;
  std::shared_ptr<KestrunRequest> _request;
  std::shared_ptr<GhostCarUploader> _self;  // held while uploading
};
