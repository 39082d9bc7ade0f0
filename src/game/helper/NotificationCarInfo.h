#pragma once
#include <optional>
#include <string>

// A car a notification badge is about: the car model and, for an own car,
// its db id (none for a car that can be bought).
struct NotificationCarInfo {
  std::string carId;
  std::optional<std::string> dbId;
};
