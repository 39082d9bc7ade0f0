#pragma once
#include <memory>

struct RaceEnvironment;
class GameRaceHud;
class GameStartLights;
class GameRacePopups;
class WinningAnimation;
class TrackFinishedParticleTrigger;

// The race's screens in the running game: the HUD with the clock and the
// pause button, the start lights, the race popups, the winning animation
// with the finish fireworks and the results screen; and what a finish
// hands back to the game (the updated car and track, achievements, the
// next ticket, the rating prompt). Lives as long as the game's race state.
class GameRaceScreens {
 public:
  GameRaceScreens();
  ~GameRaceScreens();
  GameRaceScreens(const GameRaceScreens&) = delete;
  GameRaceScreens& operator=(const GameRaceScreens&) = delete;

  // Points the race's environment at these screens and at the game.
  void install(RaceEnvironment& env);
  // Takes everything off the screen (the race has ended).
  void close();

  GameRaceHud* hud() const { return _hud.get(); }
  GameStartLights* startLights() const { return _lights.get(); }

 private:
  void stopWinning();
  std::unique_ptr<GameRaceHud> _hud;
  std::unique_ptr<GameStartLights> _lights;
  std::unique_ptr<GameRacePopups> _popups;
  std::unique_ptr<WinningAnimation> _winning;
  std::unique_ptr<TrackFinishedParticleTrigger> _fireworks;
};
