#pragma once
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"

// The main menu's own buttons over the replay of the own track: the race
// button and, from level 3, the button to the own track with its marks.
// Rebuilt on every new player model while it exists.
class MainMenuUI : public KPanel {
 public:
  static constexpr const char* RACE_ID = "startrace";
  static constexpr const char* MY_TRACK_ID = "mytrack";
  static constexpr int MY_TRACK_LEVEL = 3;
  static constexpr int RACE_BLINK_LEVEL = 2;
  static constexpr double BANK_BADGE_RATIO = 0.85;
  static constexpr double BANK_BLINK_RATIO = 0.99;

  static void create();
  static void close();
  static MainMenuUI* instance() { return _instance.get(); }

  MainMenuUI();
  ~MainMenuUI() override;
  void dispose() override;

  const KButtonPtr& raceButton() const { return _race; }
  const KButtonPtr& myTrackButton() const { return _myTrack; }

 private:
  static inline std::shared_ptr<MainMenuUI> _instance;
  KButtonPtr _race;
  KButtonPtr _myTrack;
};
