#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "controller/RaceServices.h"

class CarDefinition;
class CarModel;
class GameRules;
class ICarView;
class IRaceAds;
class IRaceCinema;
class IRaceClockView;
class IRaceHud;
class IRaceStartLights;
class IRacePopups;
class IRaceServer;
class IRaceInput;
class IRaceViewFactory;
class InventoryItem;
class PhysicsContext;
class PlayerModel;
class TrackModel;
struct FinishedRaceData;

// Everything a race uses of the rest of the game. The game's race state
// fills it from its contexts and screens; a headless race from stand-ins.
namespace platform {
class DisplayObjectContainer;
}

struct RaceEnvironment {
  RaceServices services;  // bus, switch requests, sounds, info lines, tutorial gates, texts
  PhysicsContext* physics = nullptr;
  IRaceInput* input = nullptr;
  IRaceViewFactory* views = nullptr;
  IRaceClockView* clockView = nullptr;
  IRacePopups* popups = nullptr;
  IRaceHud* hud = nullptr;                  // none headless
  IRaceStartLights* startLights = nullptr;  // none headless
  IRaceServer* server = nullptr;
  IRaceAds* ads = nullptr;
  std::shared_ptr<GameRules> rules;
  double windowWidth = 960.0;
  double windowHeight = 640.0;
  double hudHeight = 0.0;      // the player HUD's top bar (none headless)
  bool marketingMode = false;  // the ghosts' labels show no names

  // The cinema shares the track with the race's record: it may outlive the ticket's hold on it.
  std::function<std::unique_ptr<IRaceCinema>(std::shared_ptr<TrackModel> track, CarModel& car)> makeCinema;
  std::function<std::unique_ptr<ICarView>(CarModel& car)> makeCarView;
  // The current player, and its replacement from a server reply.
  std::function<std::shared_ptr<PlayerModel>()> player;
  std::function<void(std::shared_ptr<PlayerModel>)> setPlayer;
  std::function<std::shared_ptr<InventoryItem>(const std::string& id)> catalogueItem;
  // The catalogue's first item of a type and subtype ("caritem", "fightdrone").
  std::function<std::shared_ptr<InventoryItem>(const std::string& type, const std::string& subType)>
      catalogueItemOfKind;
  // Where collected coins fly to the money display (the game layer); none headless.
  platform::DisplayObjectContainer* flightContainer = nullptr;
  // Takes the server's updated track and car into the game's catalogues.
  std::function<void(std::shared_ptr<TrackModel>)> trackUpdated;
  std::function<void(std::shared_ptr<CarDefinition>)> carUpdated;
  // The winning animation; onEnd once it has finished (headless: at once).
  std::function<void(int position, bool ownTrack, std::function<void()> onEnd)> playWinningAnimation;
  // Ends the winning animation and the finish fireworks (leaving the finish).
  std::function<void()> stopWinningAnimation;
  // The tap on the loading screen (only once "quests" is finished).
  std::function<void(std::function<void()> onTap)> offerTap;
  // The race goes on after the build (with or without that tap): the loading
  // screen goes and gives the back key back.
  std::function<void()> loadingDone;
  // The results screen; its continue button asks for "gsm_main".
  std::function<void(std::shared_ptr<FinishedRaceData>)> showResults;
  std::function<void()> closeResults;
  std::function<void(const std::string& item)> achievement;  // "firstplace", "boosttrack"
  // Loads the next ticket silently (a random one for none) and stores its id
  // as the player's random ticket id.
  std::function<void(const std::optional<std::string>& ticketId)> preloadTicket;
  // Tells the rating prompt that a race was finished (not on the desktop build).
  std::function<void()> racePromoted;
  std::function<double()> random;  // uniform in [0, 1)
  // The settings' performance index, and the index to apply (saved in the
  // settings when the measurement changed it).
  std::function<int()> performanceIndex;
  std::function<void(int index, bool save)> applyPerformanceIndex;
  // Told the name of every race state entered (logs, tests).
  std::function<void(const std::string& state)> stateEntered;
};
