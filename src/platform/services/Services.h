#pragma once
#include <memory>

#include "platform/services/GameServicesClient.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/PushMessagingService.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/RewardedVideoNetwork.h"

namespace platform::services {

// The outside services a device build installs at launch. The desktop
// development client installs none: the game uses its own mocks there.
struct Services {
  std::shared_ptr<PushMessagingService> push;
  std::shared_ptr<GameServicesClient> gameServices;
  std::shared_ptr<RewardedVideoNetwork> rewardedVideo;
  std::shared_ptr<LocalNotificationService> localNotifications;
  std::shared_ptr<RatingPrompt> rating;
};

Services& installed();

}  // namespace platform::services
