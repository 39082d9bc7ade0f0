#pragma once

// Fills the reminders' data from the own player, the own track, the game
// rules and the loaded cars.
class ReminderDataSource {
 public:
  static void install();
};
