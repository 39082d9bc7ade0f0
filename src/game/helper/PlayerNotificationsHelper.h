#pragma once
#include <vector>

#include "helper/NotificationCarInfo.h"

// Answers for the notification badges which cars the player could buy now.
class PlayerNotificationsHelper {
 public:
  // Every car on sale, in the catalogue's order, of a car model the player
  // does not own and whose minimum level the player has reached.
  static std::vector<NotificationCarInfo> getCarIdsThatCanBeBought();
};
