#pragma once
#include "ui/popup/MechanicPopup.h"

// After a video in the "premium" context: its button asks the server for
// the reward and closes at once; the reward popup follows the reply.
class FetchAdRewardPopup : public MechanicPopup {
 public:
  FetchAdRewardPopup();
  // The reward request on its own (the reply shows the reward and reloads
  // the own player; a reply without "resources" shows nothing).
  static void fetchReward();
};
